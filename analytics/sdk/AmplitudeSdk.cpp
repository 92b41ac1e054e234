/*
 * Writes each event to the journal and, when an uploader exists, queues it for delivery with
 * device, session and application data added. Init decides whether there is an uploader, so events
 * logged before it are journaled but not delivered later. The logging switch may be set before or
 * after Init.
 */
#include "analytics/sdk/AmplitudeSdk.h"

#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/InstallationId.h"
#include "analytics/sdk/ParametersJson.h"
#include "engine/debug/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/Engine.h"

#include <chrono>

namespace varno {
namespace {

std::int64_t WallMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::UtcNow().time_since_epoch())
        .count();
}

}  // namespace

AmplitudeClient::AmplitudeClient(AnalyticsJournal& journal, AmplitudeDelivery delivery)
    : m_journal(&journal), m_delivery(std::move(delivery)) {}

AmplitudeClient::~AmplitudeClient() = default;

void AmplitudeClient::SetLogging(bool on) {
    m_logging = on;
    if (m_uploader) m_uploader->SetLogging(on);
}

void AmplitudeClient::Init(const std::string& serverUrl, const std::string& apiKey) {
    m_started = true;
    // Each Init begins a new session: its start time is the id sent with the events that follow.
    m_sessionId = WallMilliseconds();
    m_deviceId = InstallationId(DeviceIdKey, &RandomUuid);
    // Destroy the old uploader first: its destructor saves unsaved events, and the new one reads
    // the same queue file when it is constructed. This also ends delivery when the new endpoint is
    // empty or not acceptable.
    m_uploader.reset();
    if (serverUrl.empty()) return;
    std::string why;
    if (!IsAcceptableCollectionUrl(serverUrl, why)) {
        engine::Log::Error("Amplitude: the collection endpoint is not used: {}. Events are journaled only", why);
        return;
    }
    if (apiKey.empty()) engine::Log::Warning("Amplitude: no API key is set; the collector may refuse the events");
    // A copy, so the stored delivery settings stay unchanged for another Init.
    AmplitudeUploadSettings upload = m_delivery.upload;
    upload.url = serverUrl;
    upload.apiKey = apiKey;
    m_uploader = std::make_unique<AmplitudeUploader>(engine::Engine::Current(), std::move(upload),
                                                     m_delivery.queueFile);
    m_uploader->SetLogging(m_logging);
}

void AmplitudeClient::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json properties = ToJson(parameters);
    m_journal->Write("Amplitude", name, properties);
    if (!m_uploader) return;
    nlohmann::ordered_json event = nlohmann::ordered_json::object();
    event["device_id"] = m_deviceId;
    event["event_type"] = name;
    event["time"] = WallMilliseconds();
    event["session_id"] = m_sessionId;
    event["platform"] = std::string(engine::ToString(engine::Application::Platform()));
    event["app_version"] = engine::Application::Version();
    event["event_properties"] = std::move(properties);
    m_uploader->Enqueue(std::move(event));
}

}  // namespace varno
