#pragma once
// One geo lookup: GETs the address with the time limit and retries failed attempts (no
// answer, an error status, an answer that is no geo object) until more than RequestTryCount
// have been made, so 3 allows 4 requests. It answers once: the received data, or the defaults.
//
// The request keeps itself alive while its routine runs; the routine belongs to `owner`, so
// nothing is answered once the owner is gone.
#include "core/services/geo/GeoData.h"
#include "core/services/geo/IpApiConfig.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

namespace varno {

class GeoRequest final : public std::enable_shared_from_this<GeoRequest> {
public:
    using Response = std::function<void(const GeoData&)>;

    GeoRequest(const IpApiConfig& config, Response response, std::weak_ptr<const void> owner);

    void Request();
    unsigned RequestIndex() const { return m_requestIndex; }

private:
    engine::Routine Send(std::shared_ptr<GeoRequest> self);
    void Failed();

    IpApiConfig m_config;
    GeoData m_geoData;
    Response m_response;
    unsigned m_requestIndex = 0;
    std::weak_ptr<const void> m_owner;
};

}  // namespace varno
