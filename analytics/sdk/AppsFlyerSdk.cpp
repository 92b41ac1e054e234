#include "analytics/sdk/AppsFlyerSdk.h"

#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/InstallationId.h"

#include <fmt/format.h>


namespace varno {
namespace {

// "<13 digits>-<19 digits>", the form the SDK's ids take. Both parts come from the run's seed
// (the SDK's first part is a moment, which would make a replayed run's store differ).
std::string NewDeviceId() {
    const std::string digits = RandomDigits(32);
    return fmt::format("{}-{}", digits.substr(0, 13), digits.substr(13));
}

}  // namespace

void AppsFlyerSdk::StartSdk(const std::string& devKey, const std::string& appId) {
    // Neither is kept: the developer key is a secret, and nothing here reports to a server.
    (void)devKey;
    (void)appId;
    m_started = true;
    auto held = std::move(m_held);
    m_held.clear();
    for (const auto& [name, values] : held) Journal(name, values);
}

void AppsFlyerSdk::StartTracking() { m_tracking = true; }

std::string AppsFlyerSdk::GetAppsFlyerId() {
    if (m_deviceId.empty()) m_deviceId = InstallationId(DeviceIdKey, &NewDeviceId);
    return m_deviceId;
}

void AppsFlyerSdk::SendEvent(const std::string& name, const AppsFlyerValues& values) {
    if (!m_started) {
        m_held.emplace_back(name, values);
        return;
    }
    Journal(name, values);
}

void AppsFlyerSdk::Journal(const std::string& name, const AppsFlyerValues& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, text] : values) params[key] = text;
    m_journal->Write("Appsflyer", name, std::move(params));
}

}  // namespace varno
