/*
 * Fills the start values from the settings section and picks the application id for the running
 * platform when asked.
 */
#include "analytics/managers/AppsFlyerConfig.h"

#include "core/settings/Settings.h"
#include "engine/platform/Application.h"

namespace varno {

const std::string& ApplicationId::GetKey() const {
    return engine::Application::IsAndroid() ? m_bundleId : m_appstoreAppId;
}

void AppsFlyerConfig::Read(SettingsReader& r) {
    r.Secret("devKey", Key.m_androidKey);
    // Copied before devKeyIos is read, so the Android key is the default that an iOS key replaces.
    Key.m_iosKey = Key.m_androidKey;
    r.Secret("devKeyIos", Key.m_iosKey);
    r.Member("bundleId", AppId.m_bundleId);
    r.Member("appstoreAppId", AppId.m_appstoreAppId);
    r.Member("isDebugging", m_isDebugging);
}

}  // namespace varno
