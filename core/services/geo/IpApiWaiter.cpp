/*
 * Runs the geo lookup as a waiter and completes at once when there is no network or address.
 */
#include "core/services/geo/IpApiWaiter.h"

#include "core/services/geo/IpApiConfig.h"
#include "core/services/geo/IpApiService.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

namespace varno {

void IpApiWaiter::Inject(engine::DiContainer& container) { m_service = &container.Resolve<IpApiService>(); }

void IpApiWaiter::Execute() {
    if (!m_service->HasInternet()) {
        Complete(true);
        return;
    }
    if (m_service->Config().URL().empty()) {
        engine::Log::Info("Geo lookup skipped: no address is set");
        Complete(true);
        return;
    }
    // The lookup belongs to the service, which may outlive this waiter; the weak pointer is
    // checked before `this` is touched.
    m_service->GeoDataRequest([this, alive = std::weak_ptr<int>(m_alive)](const GeoData&) {
        if (!alive.expired()) Complete(true);
    });
}

}  // namespace varno
