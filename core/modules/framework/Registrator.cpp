#include "core/modules/framework/Registrator.h"

#include "core/modules/framework/ModulesController.h"

namespace varno {

void Registrator::Inject(engine::DiContainer& container) {
    m_container = &container;
    m_controller = &container.Resolve<ModulesController>();
    // Registered as soon as it is made: it is eager and made before the container's other
    // start-up entries, so the module is in the registry before they run.
    m_controller->AddModuleFromContainer(container);
    m_registered = true;
}

void Registrator::Dispose() {
    if (!m_registered) return;
    m_registered = false;
    m_controller->RemoveModule(*m_container);
}

}  // namespace varno
