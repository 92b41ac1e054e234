#include "core/services/geo/GeoRequest.h"

#include "engine/debug/Log.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

namespace varno {
namespace {

// A geo answer is a few members; anything longer is not one.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

}  // namespace

GeoRequest::GeoRequest(const IpApiConfig& config, Response response, std::weak_ptr<const void> owner)
    : m_config(config), m_response(std::move(response)), m_owner(std::move(owner)) {}

void GeoRequest::Request() {
    // The routine sends at once; the attempt is counted after that.
    engine::Engine::Current().Get<engine::Routines>().Start(Send(shared_from_this()), m_owner);
    ++m_requestIndex;
}

engine::Routine GeoRequest::Send(std::shared_ptr<GeoRequest> self) {
    (void)self;  // held by the routine's frame: the request lives while it runs
    auto request = engine::Engine::Current().Get<engine::WebClient>().Get(m_config.URL(), m_config.RequestTimeout(), {},
                                                                          kMaxAnswerBytes);
    // A named awaitable: GCC 12 mishandles a temporary with captures in a co_await.
    engine::Until answered{[request] { return request->IsDone(); }};
    co_await answered;
    if (!request->Succeeded()) {
        engine::Log::Warning("Geo lookup attempt {} failed: {}", m_requestIndex, request->Error());
        Failed();
        co_return;
    }
    GeoData received;
    try {
        received = GeoData::FromJson(request->Text());
    } catch (const std::exception& e) {
        engine::Log::Warning("Geo lookup attempt {}: unusable answer ({})", m_requestIndex, e.what());
        Failed();
        co_return;
    }
    received.IsInited = true;
    m_geoData = received;
    m_response(m_geoData);
    engine::Log::Info("Received: {}", request->Text());
}

void GeoRequest::Failed() {
    if (m_requestIndex > static_cast<unsigned>(std::max(m_config.RequestTryCount(), 0))) m_response(m_geoData);
    else Request();
}

}  // namespace varno
