/*
 * Disposes the owned sub-container, if there is one, in OnDestroy and the destructor.
 */
#include "core/modules/framework/ModuleContext.h"

namespace varno {

ModuleContext::~ModuleContext() {
    if (m_container) m_container->Dispose();
}

void ModuleContext::OnDestroy() {
    if (m_container) m_container->Dispose();
}

}  // namespace varno
