#pragma once
// Puts the asset provider into the application context. When the runtime initialises,
// ProjectContextRegistration hooks the context's pre-install event; the hook puts a new
// CoreAddressablesInstaller in front of the context's plain installers, whose bindings
// are: AssetsProvider as a single instance.
#include "engine/di/Context.h"
#include "engine/di/Installer.h"

namespace varno {

class CoreAddressablesInstaller final : public engine::Installer {
public:
    // Registering again replaces the earlier hook rather than adding a second one. The
    // program adds this to its runtime-initialise callbacks.
    static void ProjectContextRegistration();
    static void OnPreInstallProjectContext(engine::ProjectContext& context);

    void InstallBindings() override;
};

}  // namespace varno
