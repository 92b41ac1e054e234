#pragma once
// The game's start-up sub-loader until the modules loader joins it: it binds the player's
// data models in the application container and loads every one of them from the
// preference store, in binding order, as the loading screen's last band.
#include "core/loading/IAppSubLoader.h"
#include "engine/di/Installer.h"
#include "engine/reactive/ReactiveProperty.h"

namespace zaffle::app {

class PlayerDataAppSubLoader final : public varno::IAppSubLoader {
public:
    void Inject(varno::engine::DiContainer& container) { m_container = &container; }
    varno::engine::IReadOnlyReactiveProperty<float>& LoadingProgress() override { return m_progress; }
    std::shared_ptr<varno::AbstractCommand> GetLoader() override;

private:
    varno::engine::DiContainer* m_container = nullptr;
    varno::engine::ReactiveProperty<float> m_progress{0.0f};
};

// Binds the profile, the automatically bound data models, the data commands and the
// sub-loader above.
class PlayerDataInstaller final : public varno::engine::Installer {
public:
    void InstallBindings() override;
    // Appends this installer to the application context's plain installers when it is
    // about to install (registered as a runtime-initialise step).
    static void RegisterRuntimeInitialize();
};

}  // namespace zaffle::app
