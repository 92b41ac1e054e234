/*
 * Passes its own game object to RegisterModuleContent as the only content root.
 */
#include "core/modules/loading/PrefabModuleInstaller.h"

#include "core/modules/framework/ModuleRegistration.h"

namespace varno {

void PrefabModuleInstaller::InstallBindings(engine::DiContainer& container) {
    RegisterModuleContent(container, {&gameObject()});
}

}  // namespace varno
