#pragma once
// The game's part of start-up: what the program registers before the application context
// installs (content types, the game-core scene, the module loader configuration), and the
// game's own application bindings (the panel manager on an object that outlives scene
// changes, the UI bindings, the module operations).
#include "engine/di/Installer.h"

#include <string>

namespace zaffle::app {

class ProgramInstaller final : public varno::engine::Installer {
public:
    void InstallBindings() override;
    // Registers the game's start-up steps and appends this installer to the application
    // context's plain installers when it is about to install.
    static void RegisterRuntimeInitialize();
    // The remote configuration source of the command line, which stands in for the settings'.
    static void SetRemoteConfigSource(std::string source);
};

}  // namespace zaffle::app
