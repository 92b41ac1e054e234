#include "privacy/IdfaWaiter.h"

#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"
#include "privacy/IdfaController.h"

namespace varno {

void IdfaWaiter::Inject(engine::DiContainer& container) { m_idfaController = &container.Resolve<IdfaController>(); }

void IdfaWaiter::Execute() {
    // The handle is a member: the check ends with the waiter.
    m_disposable = engine::Observable::EveryUpdate([this] {
        if (!m_idfaController->Completed()) return;
        m_disposable.Dispose();
        Complete(true);
    });
    m_idfaController->ShowRequest();
}

}  // namespace varno
