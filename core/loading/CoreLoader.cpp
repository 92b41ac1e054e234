/*
 * Drives start-up as a chain of routines on one persistent object: Start launches StartUp, and
 * each routine launches the next as its last step, through LoadApp and LoadingComplete to
 * UnloadStartScene. Commands are executed and then polled for completion, so one that finishes
 * inside Execute and one that takes many frames are handled alike. Splash, loading screen and
 * camera are held through references that are looked up again at each use, since waits lie in
 * between.
 */
#include "core/loading/CoreLoader.h"

#include "core/loading/AppSubLoadersController.h"
#include "core/loading/IWaitersController.h"
#include "core/loading/LoadingScreenController.h"
#include "core/loading/SplashScreenController.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"

#include <stdexcept>

namespace varno {
namespace {

// A failing look-up counts as an invalid scene.
engine::Scene BuildScene(engine::SceneManager& scenes, int buildIndex) {
    try {
        return scenes.GetSceneByBuildIndex(buildIndex);
    } catch (const std::exception&) {
        // Callers need no handling of their own: they test the returned scene with isLoaded or
        // IsValid.
        return engine::Scene();
    }
}

}  // namespace

engine::Ref<CoreLoader> CoreLoader::s_instance;

void CoreLoader::Inject(engine::DiContainer& container) {
    m_waitersController = &container.Resolve<IWaitersController>();
    m_appSubLoadersController = &container.Resolve<AppSubLoadersController>();
}

bool CoreLoader::UseTolvexLoadings() const { return m_loadingLogoConfig && m_loadingLogoConfig->UseTolvexLoadings(); }

// Changes the shared configuration object, so other holders of it see the new value. Without one,
// a fresh configuration is made to carry the setting.
void CoreLoader::SetUseTolvexLoadings(bool value) {
    if (!m_loadingLogoConfig) m_loadingLogoConfig = std::make_shared<LoadingLogoConfig>();
    m_loadingLogoConfig->SetUseTolvexLoadings(value);
}

std::unique_ptr<engine::Component> CoreLoader::Clone() const { return std::make_unique<CoreLoader>(*this); }

void CoreLoader::Start() {
    // A duplicate leaves before it touches the instance reference or starts a routine.
    if (CoreLoader* live = s_instance.Get(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    s_instance = this;
    // UnloadStartScene later unloads the scene this object came from while its routine is still
    // running here, so the object must outlive that scene.
    engine::DontDestroyOnLoad(&gameObject());
    StartRoutine(StartUp());
}

void CoreLoader::OnDestroy() {
    // A duplicate is destroyed too, and its end must not clear the reference to the live loader.
    if (s_instance.Get() == this) s_instance.Reset();
}

engine::Routine CoreLoader::StartUp() {
    // Read once, so the splash and the loading screen follow the same choice even if the setting
    // changes during the wait. HideLoading reads it afresh.
    const bool brand = UseTolvexLoadings();
    SplashScreenController* splash = m_splashScreenController.Get();

    // Waits are named rather than temporaries of the co_await: GCC 12 destroys a
    // temporary argument of a co_await twice, which a capturing predicate does not survive.
    engine::While splashShowing{[this] {
        // Looked up on each poll instead of using the local pointer; a splash that is gone ends
        // the wait.
        auto* s = m_splashScreenController.Get();
        return s && s->IsShow();
    }};
    engine::Log::Info(brand ? "Start-up: splash" : "Start-up: no splash");
    if (brand && splash) splash->Initialize();
    else if (splash) splash->DeInitialize();
    co_await splashShowing;
    if (brand) {
        if (auto* s = m_splashScreenController.Get()) s->DeInitialize();
    }

    if (auto* loading = m_loadingScreenController.Get()) loading->Initialize(brand);
    else engine::Log::Warning("CoreLoader: no loading screen is set");

    // The loading screen gets a frame of its own before LoadApp begins executing commands.
    co_await engine::NextFrame{};
    StartRoutine(LoadApp());
}

engine::Routine CoreLoader::LoadApp() {
    engine::Log::Info("Start-up: loading screen up, running the service waiters");
    ChangeProgress(WaitersProgress);
    std::shared_ptr<AbstractCommand> waiters = m_waitersController->GetWaitersLoader();
    // The predicate refers to a local, which is kept in the routine's frame across the wait. A
    // null command counts as completed, so its phase passes straight through.
    engine::Until waitersCompleted{[&waiters] { return !waiters || waiters->IsCompleted(); }};
    if (waiters) waiters->Execute();
    co_await waitersCompleted;

    engine::Log::Info("Start-up: waiters done, running the sub-loaders");
    ChangeProgress(SubLoadersProgress);
    std::shared_ptr<AbstractCommand> loader = m_appSubLoadersController->GetLoader();
    // Maps the sub-loaders' 0..1 onto the rest of the bar: 0.5 gives 0.55 + 0.45 x 0.5 = 0.775,
    // and 1 gives a full bar.
    engine::Subscription progress = m_appSubLoadersController->LoadingProgress().Subscribe(
        [this](const float& value) { ChangeProgress(SubLoadersProgress + SubLoadersShare * value); });
    engine::Until loaderCompleted{[&loader] { return !loader || loader->IsCompleted(); }};
    if (loader) loader->Execute();
    co_await loaderCompleted;
    // Following stops first, then this routine's own subscription is released, so no late
    // notification can move the bar back after LoadingComplete sets it to 1.
    m_appSubLoadersController->Dispose();
    progress.Dispose();

    StartRoutine(LoadingComplete());
}

engine::Routine CoreLoader::LoadingComplete() {
    engine::Log::Info("Start-up: sub-loaders done, completing loading");
    ChangeProgress(1.0f);
    engine::SceneManager& scenes = gameObject().manager();

    // With the start scene not loaded there is nothing to replace or unload, and only the loading
    // view is taken down.
    if (!BuildScene(scenes, StartSceneBuildIndex).isLoaded()) {
        HideLoading();
        co_return;
    }
    if (scenes.sceneCountInBuildSettings() == 1) co_return;

    engine::Scene gameScene = BuildScene(scenes, GameSceneBuildIndex);
    // A game scene that is already valid is not loaded a second time; the routine goes straight on
    // to unloading the start scene.
    if (!gameScene.IsValid()) {
        std::shared_ptr<engine::AsyncOperation> load =
            scenes.LoadSceneAsync(GameSceneBuildIndex, engine::LoadSceneMode::Additive);
        engine::Log::Info("Start-up: loading the game scene");
        co_await load;
        // The earlier look-up gave an invalid scene, so it is repeated after the load. If the
        // scene is still not usable, the start scene is left in place.
        gameScene = BuildScene(scenes, GameSceneBuildIndex);
        if (!gameScene.isLoaded() || !gameScene.IsValid()) co_return;
    }
    StartRoutine(UnloadStartScene());
}

engine::Routine CoreLoader::UnloadStartScene() {
    engine::Log::Info("Start-up: unloading the start scene");
    std::shared_ptr<engine::AsyncOperation> unload = gameObject().manager().UnloadSceneAsync(
        StartSceneBuildIndex, engine::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    co_await unload;
    co_await engine::NextFrame{};
    HideLoading();
}

void CoreLoader::HideLoading() {
    engine::Log::Info("Start-up: complete");
    if (auto* camera = m_camera.Get()) camera->SetActive(false);
    if (!UseTolvexLoadings()) return;
    if (auto* loading = m_loadingScreenController.Get()) {
        // The bar is set to full and its routine stopped before the object is deactivated.
        loading->EndProgress();
        loading->DeInitialize();
    }
}

void CoreLoader::ChangeProgress(float progress) {
    if (auto* loading = m_loadingScreenController.Get()) loading->ChangeProgress(progress);
}

}  // namespace varno
