/*
 * Raises the shared readiness flag, whose subscribers then act; Inject must run before Initialize,
 * which dereferences the resolved pointer.
 */
#include "analytics/routing/FirebaseStandInStart.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "engine/di/DiContainer.h"

namespace varno {

void FirebaseStandInStart::Inject(engine::DiContainer& container) {
    m_readiness = &container.Resolve<FirebaseReadiness>();
}

void FirebaseStandInStart::Initialize() { m_readiness->IsReady.SetValue(true); }

}  // namespace varno
