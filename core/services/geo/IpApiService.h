#pragma once
// The geo lookup of the session: one answer per start, kept in memory (nothing is stored).
// Until an answer arrives, GeoData is the defaults.
#include "core/services/geo/GeoData.h"
#include "core/services/geo/GeoRequest.h"

#include <functional>
#include <memory>

namespace varno {

namespace engine {
class DiContainer;
}

class IpApiConfig;

class IpApiService {
public:
    IpApiService() = default;
    explicit IpApiService(IpApiConfig& config) : m_config(&config) {}
    void Inject(engine::DiContainer& container);

    // Starts a lookup; when it ends, GeoData is its result and `response` gets it.
    void GeoDataRequest(GeoRequest::Response response);
    const varno::GeoData& GeoData() const { return m_geoData; }
    // Whether the device reports any network.
    bool HasInternet() const;
    const IpApiConfig& Config() const { return *m_config; }

private:
    IpApiConfig* m_config = nullptr;
    varno::GeoData m_geoData;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace varno
