#pragma once
// The AppsFlyer SDK's start values, from the "appsflyer" section of the settings file:
//
//   "appsflyer": { "devKey": "...", "devKeyIos": "...", "bundleId": "com.example.game",
//                  "appstoreAppId": "id1234567890", "isDebugging": false }
//
// The developer key is a secret. A key given only in its Android form is used on iOS too.
#include "ads/core/CrossPlatformKey.h"

#include <string>

namespace varno {

class SettingsReader;

// The application's id: the bundle id on Android, the App Store id elsewhere.
struct ApplicationId {
    std::string m_bundleId;
    std::string m_appstoreAppId;
    const std::string& GetKey() const;
};

struct AppsFlyerConfig {
    static constexpr const char* Section = "appsflyer";

    CrossPlatformKey Key;
    ApplicationId AppId;
    bool m_isDebugging = false;

    bool IsDebugging() const { return m_isDebugging; }
    void Read(SettingsReader& reader);
};

}  // namespace varno
