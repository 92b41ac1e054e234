#pragma once
// The AppsFlyer SDK as the game uses it: debug mode, start with the developer key and the
// application id, tracking, the device id, events with text values, the anonymous-user
// mode, and the ad-revenue connector.
//
// Our implementation journals the events it receives once started (events before the start
// are held, as the SDK holds them, and journaled at the start). The device id is made once
// per installation and kept in the preference store, as the SDK keeps it on the device.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace varno {

class AnalyticsJournal;

// Names and texts in the order the caller gave them.
using AppsFlyerValues = std::vector<std::pair<std::string, std::string>>;

class IAppsFlyerSdk {
public:
    virtual ~IAppsFlyerSdk() = default;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void StartSdk(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartTracking() = 0;
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SendEvent(const std::string& name, const AppsFlyerValues& values) = 0;
    virtual void AnonymizeUser(bool anonymize) = 0;
    // The ad-revenue connector for a mediation type ("MoPub").
    virtual void StartAdRevenue(const std::string& mediation) = 0;
    virtual void SetAdRevenueDebug(bool debug) = 0;
};

class AppsFlyerSdk final : public IAppsFlyerSdk {
public:
    // Preference key of the device id.
    static constexpr const char* DeviceIdKey = "appsflyer_sdk_device_id";

    explicit AppsFlyerSdk(AnalyticsJournal& journal) : m_journal(&journal) {}

    void SetIsDebug(bool debug) override { m_debug = debug; }
    void StartSdk(const std::string& devKey, const std::string& appId) override;
    void StartTracking() override;
    std::string GetAppsFlyerId() override;
    void SendEvent(const std::string& name, const AppsFlyerValues& values) override;
    void AnonymizeUser(bool anonymize) override { m_anonymized = anonymize; }
    void StartAdRevenue(const std::string& mediation) override { m_adRevenue = mediation; }
    void SetAdRevenueDebug(bool debug) override { m_adRevenueDebug = debug; }

    bool IsStarted() const { return m_started; }
    bool IsTracking() const { return m_tracking; }
    bool IsDebug() const { return m_debug; }
    bool IsAnonymized() const { return m_anonymized; }
    const std::string& AdRevenueMediation() const { return m_adRevenue; }
    bool IsAdRevenueDebug() const { return m_adRevenueDebug; }

private:
    void Journal(const std::string& name, const AppsFlyerValues& values);

    AnalyticsJournal* m_journal;
    bool m_debug = false;
    bool m_started = false;
    bool m_tracking = false;
    bool m_anonymized = false;
    bool m_adRevenueDebug = false;
    std::string m_adRevenue;
    std::string m_deviceId;
    std::vector<std::pair<std::string, AppsFlyerValues>> m_held;
};

}  // namespace varno
