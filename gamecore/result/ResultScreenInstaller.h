#pragma once
// The result screen's bindings in the game-core module's container, after the game core's
// own: the controller (under IResultScreenController), the session filler (made at once, so
// it hears the first level's end), the result-screen data model and, unless the container
// already has one, the multiplier table from the resource "LevelMultipliersConfig".
//
//   AddResultScreenInstallerExtension();   // once at start-up, before the module installs
#include "engine/di/DiContainer.h"

namespace varno {

void InstallResultScreenBindings(engine::DiContainer& container);
// Adds InstallResultScreenBindings to GameCoreModuleInstaller's extensions; a second call
// adds nothing.
void AddResultScreenInstallerExtension();
// LevelMultipliersConfig with ConfigAssetFactory.
void RegisterResultScreenAssetTypes();

}  // namespace varno
