#pragma once
// Binds the module operations into the application container: the show and hide
// operation factories the modules controller uses, and the hide-loading operation factory.
// Needs the panel manager (UIManager) and the UI bindings (UIInstaller) in the container.
#include "engine/di/DiContainer.h"

namespace varno {

class ModuleOperationsInstaller {
public:
    static void InstallBindings(engine::DiContainer& container);
};

}  // namespace varno
