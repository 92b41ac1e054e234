#pragma once
// Arranges the application context's installers before it installs, and binds the
// start-up controllers.
//
// ProjectContextRegistration (run once when the runtime initialises, see
// RuntimeInitialize) hooks the context's pre-install event. The hook then puts
// CoreInstaller and this installer in front of the plain installers, adds the
// CoreLoaderConfigs asset to the configuration-asset installers and its installer
// templates to the context's templates, and sorts both lists by order.
//
// InstallBindings: IWaitersController to WaitersController and AppSubLoadersController,
// each a single, eagerly created instance, and false under "AutoStartWaiters", so the core
// loader decides when the waiters sequence is built.
#include "engine/di/Context.h"
#include "engine/di/Installer.h"

namespace varno {

class CoreLoadingInstaller final : public engine::Installer {
public:
    // Registering again replaces the earlier hook rather than adding a second one.
    static void ProjectContextRegistration();
    // Adds ProjectContextRegistration to the runtime-initialise callbacks.
    static void RegisterRuntimeInitialize();
    static void OnPreInstallProjectContext(engine::ProjectContext& context);

    void InstallBindings() override;
};

}  // namespace varno
