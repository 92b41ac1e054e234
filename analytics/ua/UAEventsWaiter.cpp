/*
 * Calls the controller's Init and completes within the same call; Inject must have set the
 * controller before Execute.
 */
#include "analytics/ua/UAEventsWaiter.h"

#include "analytics/ua/UAEventsController.h"
#include "engine/di/DiContainer.h"

namespace varno {

void UAEventsWaiter::Inject(engine::DiContainer& container) { m_controller = &container.Resolve<UAEventsController>(); }

void UAEventsWaiter::Execute() {
    m_controller->Init();
    Complete(true);
}

}  // namespace varno
