#pragma once
// The application's entry, on the start scene: shows the splash (with the publisher's
// brand only) and the loading screen, runs the service waiters one after another, then the
// application sub-loaders in parallel, drives the progress bar through its bands
// (0.25 while the waiters run, 0.55 after them, 0.55 + 0.45 x the sub-loaders' progress,
// 1 when done), loads the game scene additively if needed, unloads the start scene and
// takes its own camera and loading screen down.
//
// Failed waiters or sub-loaders never stop start-up: only completion is polled. The first
// loader survives scene unloads and stays the one instance; a later one (a start scene
// loaded again) destroys its own object and does nothing else.
#include "core/loading/LoadingLogoConfig.h"
#include "core/loading/LoadingScreenController.h"
#include "core/loading/SplashScreenController.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno {

class AppSubLoadersController;
class IWaitersController;

class CoreLoader : public engine::Behaviour {
public:
    static constexpr float WaitersProgress = 0.25f;
    static constexpr float SubLoadersProgress = 0.55f;
    static constexpr float SubLoadersShare = 0.45f;
    static constexpr int StartSceneBuildIndex = 0;
    static constexpr int GameSceneBuildIndex = 1;

    // The one live loader, or nullptr.
    static CoreLoader* Instance() { return s_instance.Get(); }

    // Missing services are reported as errors; start-up then skips their phase.
    void Inject(engine::DiContainer& container) override;

    const std::shared_ptr<LoadingLogoConfig>& GetLoadingLogoConfig() const { return m_loadingLogoConfig; }
    // False without a configuration; setting it changes the configuration asset.
    bool UseTolvexLoadings() const;
    void SetUseTolvexLoadings(bool value);

    // Set in the scene.
    void SetSplashScreenController(SplashScreenController* splash) { m_splashScreenController = splash; }
    void SetLoadingScreenController(LoadingScreenController* loading) { m_loadingScreenController = loading; }
    void SetCamera(engine::GameObject* camera) { m_camera = camera; }
    void SetLoadingLogoConfig(std::shared_ptr<LoadingLogoConfig> config) { m_loadingLogoConfig = std::move(config); }
    SplashScreenController* GetSplashScreenController() const { return m_splashScreenController.Get(); }
    LoadingScreenController* GetLoadingScreenController() const { return m_loadingScreenController.Get(); }
    engine::GameObject* GetCamera() const { return m_camera.Get(); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void OnDestroy() override;

    // Splash (brand only), then the loading screen, then LoadApp. A subclass may replace it.
    virtual engine::Routine StartUp();
    // Waiters, then sub-loaders, then LoadingComplete.
    engine::Routine LoadApp();
    // Brings the game scene in and starts UnloadStartScene.
    engine::Routine LoadingComplete();
    engine::Routine UnloadStartScene();
    // Deactivates the camera; with the brand, also ends and takes down the loading screen.
    void HideLoading();

    // The loading screen's target; ignored without one.
    void ChangeProgress(float progress);

private:
    static engine::Ref<CoreLoader> s_instance;

    IWaitersController* m_waitersController = nullptr;
    AppSubLoadersController* m_appSubLoadersController = nullptr;
    engine::Ref<SplashScreenController> m_splashScreenController;
    engine::Ref<LoadingScreenController> m_loadingScreenController;
    engine::Ref<engine::GameObject> m_camera;
    std::shared_ptr<LoadingLogoConfig> m_loadingLogoConfig;
};

}  // namespace varno
