#pragma once
// The Amplitude client as the game uses it: its own logging, tracking options, session
// events, start with a collection endpoint and an API key, and events with their dictionary.
//
// Our client journals every event it receives. Started with an endpoint, it also delivers the
// events there (AmplitudeUploader); an endpoint that is not acceptable (plain HTTP to another
// machine, say) is one error line and the events are journaled only. Started without one,
// nothing leaves the device.
#include "analytics/contract/AnalyticsParameters.h"
#include "analytics/sdk/AmplitudeUploader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace varno {

class AnalyticsJournal;

class IAmplitudeSdk {
public:
    virtual ~IAmplitudeSdk() = default;
    virtual void SetLogging(bool on) = 0;
    virtual void SetTrackingOptions(const std::map<std::string, bool>& options) = 0;
    virtual void TrackSessionEvents(bool on) = 0;
    virtual void Init(const std::string& serverUrl, const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// How the client delivers, apart from the endpoint and the key it is started with.
struct AmplitudeDelivery {
    AmplitudeUploadSettings upload;  // url and apiKey are filled by Init
    std::filesystem::path queueFile;  // empty: pending events are kept in memory only
};

class AmplitudeClient final : public IAmplitudeSdk {
public:
    static constexpr const char* DeviceIdKey = "amplitude_sdk_device_id";

    AmplitudeClient(AnalyticsJournal& journal, AmplitudeDelivery delivery);
    ~AmplitudeClient() override;

    void SetLogging(bool on) override;
    void SetTrackingOptions(const std::map<std::string, bool>& options) override { m_trackingOptions = options; }
    void TrackSessionEvents(bool on) override { m_sessionEvents = on; }
    void Init(const std::string& serverUrl, const std::string& apiKey) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    const std::map<std::string, bool>& TrackingOptions() const { return m_trackingOptions; }
    bool IsTrackingSessionEvents() const { return m_sessionEvents; }
    bool IsStarted() const { return m_started; }
    // The uploader, while the client delivers to an endpoint.
    AmplitudeUploader* Uploader() const { return m_uploader.get(); }

private:
    AnalyticsJournal* m_journal;
    AmplitudeDelivery m_delivery;
    std::map<std::string, bool> m_trackingOptions;
    bool m_sessionEvents = false;
    bool m_logging = false;
    bool m_started = false;
    std::int64_t m_sessionId = 0;
    std::string m_deviceId;
    std::unique_ptr<AmplitudeUploader> m_uploader;
};

}  // namespace varno
