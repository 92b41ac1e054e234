/*
 * Starts geo lookups and keeps the latest result, which GeoRequest hands back through a callback.
 */
#include "core/services/geo/IpApiService.h"

#include "core/services/geo/IpApiConfig.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

namespace varno {

void IpApiService::Inject(engine::DiContainer& container) { m_config = &container.Resolve<IpApiConfig>(); }

bool IpApiService::HasInternet() const {
    return engine::Engine::Current().Get<engine::WebClient>().Reachability() != engine::NetworkReachability::NotReachable;
}

void IpApiService::GeoDataRequest(GeoRequest::Response response) {
    // The request's routine belongs to this service: once it is gone nobody is answered.
    auto request = std::make_shared<GeoRequest>(
        *m_config,
        [this, response = std::move(response)](const varno::GeoData& data) {
            // Stored before the response runs, so a handler that reads GeoData() already sees the
            // new result.
            m_geoData = data;
            engine::Log::Info("Geo data: {}", m_geoData.ToString());
            if (response) response(m_geoData);
        },
        m_alive);
    // The local pointer may go after this call: the routine started here holds its own reference
    // to the request.
    request->Request();
}

}  // namespace varno
