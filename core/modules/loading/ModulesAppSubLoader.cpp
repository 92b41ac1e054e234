/*
 * Runs the modules' part of start-up as a chain of routines. Load starts WaitResources, which
 * waits for the preload and then goes into LoadModules; the completion of the modules loader
 * starts ShowMainModule, which ends by calling the stored callback. The steps share their state
 * through members, so one instance serves one load at a time. Inject must come first, since it
 * sets the pointers that the steps use.
 */
#include "core/modules/loading/ModulesAppSubLoader.h"

#include "core/modules/framework/IModuleLoadingWaiter.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/loading/ApplicationSettings.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "engine/debug/Log.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routines.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno {

namespace {
constexpr int kStartSceneBuildIndex = 0;
}

void ModulesAppSubLoader::Inject(engine::DiContainer& container) {
    m_modulesController = &container.Resolve<ModulesController>();
    m_loaderConfigs = &container.Resolve<LoaderConfigs>();
    m_preloadAssetsCommandFactory = &container.Resolve<PreloadAssetsCommand::Factory>();
    m_commandFactory = &container.Resolve<ActionCommand::Factory>();
    // The game may bring a source of language parameters; without one the terms have none.
    if (auto* source = container.TryResolveId<std::shared_ptr<engine::LanguageSource>>(LanguageParametersSourceId))
        m_languageParameters = *source;
}

std::shared_ptr<AbstractCommand> ModulesAppSubLoader::GetLoader() {
    // The action captures this, so the sub-loader must outlive the command. Loading begins when
    // the action runs, not when the command is made.
    ActionCommand::Action action = [this](ActionCommand::CompletionCallback done) { Load(std::move(done)); };
    return m_commandFactory->Create(std::move(action));
}

void ModulesAppSubLoader::Load(std::function<void(bool)> callback) {
    // Kept in a member because the end is reached in another routine, long after this method has
    // returned.
    m_completeCallback = std::move(callback);
    InitLocalization();
    ApplicationSettings::SetVSyncCount(0);
    ApplicationSettings::SetTargetFrameRate(60);
    engine::Engine::Current().Get<engine::Routines>().Start(WaitResources());
}

void ModulesAppSubLoader::InitLocalization() {
    auto& localization = engine::LocalizationManager::Current();
    if (m_languageParameters) {
        const auto& sources = localization.Sources();
        // Compared by pointer, so a source the manager already holds is not added again.
        if (std::find(sources.begin(), sources.end(), m_languageParameters) == sources.end())
            localization.AddSource(m_languageParameters);
    }
    localization.UpdateSources();
    localization.SelectDeviceLanguage();
}

engine::Routine ModulesAppSubLoader::WaitResources() {
    m_loadingProgress.SetValue(0.45f);
    std::shared_ptr<PreloadAssetsCommand> preload = m_preloadAssetsCommandFactory->Create();
    preload->Execute();
    // Polling the state also catches a command that completes inside Execute, as it does without
    // an asset provider. The result is not examined, so start-up goes on after a failed preload
    // too. The captured reference stays valid because preload lives in the coroutine's frame.
    engine::Until preloaded{[&preload] { return preload->IsCompleted(); }};
    co_await preloaded;
    m_loadingProgress.SetValue(0.75f);
    co_await LoadModules();
}

engine::Routine ModulesAppSubLoader::LoadModules() {
    // What follows the loading starts from the loader's completion itself, so that with no
    // module holding the loading screen the main module shows in the frame loading ends.
    std::shared_ptr<AbstractCommand> loader = m_modulesController->GetModulesLoader(true);
    // Cleared for each load; the handler sets it so that a repeated completion cannot start
    // ShowMainModule twice.
    m_modulesLoaded = false;
    loader->Completed.Subscribe([this](ICommand&, bool) {
        if (m_modulesLoaded) return;
        m_modulesLoaded = true;
        engine::Engine::Current().Get<engine::Routines>().Start(ShowMainModule());
    });
    // Executed after subscribing, so a loader that completes within this call is still noticed.
    // The routine then ends without waiting for the modules.
    loader->Execute();
    co_return;
}

engine::Routine ModulesAppSubLoader::ShowMainModule() {
    // Waiters are taken in turn and asked once a frame; one that has let go is not asked again.
    // With none holding, no frame passes here.
    for (auto* waiter : m_modulesController->Container().GetModulesRealisation<IModuleLoadingWaiter>()) {
        while (waiter->NeedWaitLoadingScreen()) co_await engine::NextFrame{};
    }

    m_loadingProgress.SetValue(0.95f);
    if (m_loaderConfigs->MainModuleConfig())
        m_modulesController->TryShowModule(m_loaderConfigs->MainModuleConfig()->Name(), nullptr);

    co_await engine::NextFrame{};
    auto& scenes = engine::Engine::Current().Get<engine::SceneManager>();
    if (scenes.sceneCountInBuildSettings() > kStartSceneBuildIndex) {
        engine::Scene start = scenes.GetSceneByBuildIndex(kStartSceneBuildIndex);
        // The start scene goes only when another scene is loaded beside it: with a count of 1 it
        // stays, with 2 it is unloaded.
        if (start.isLoaded() && scenes.sceneCount() >= 2) {
            engine::Log::Info("Start-up: unloading the start scene");
            std::shared_ptr<engine::AsyncOperation> unload = scenes.UnloadSceneAsync(
                kStartSceneBuildIndex, engine::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
            // No operation counts as finished, so the wait cannot hang on a null pointer.
            engine::Until unloaded{[&unload] { return !unload || unload->IsDone(); }};
            co_await unloaded;
            co_await engine::NextFrame{};
        }
    }

    m_loadingProgress.SetValue(1.0f);
    if (m_completeCallback) m_completeCallback(true);
}

}  // namespace varno
