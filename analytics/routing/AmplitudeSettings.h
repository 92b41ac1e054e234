#pragma once
// The "amplitude" section of the settings file:
//
//   "amplitude": {
//     "apiKey": "...", "apiKeyIos": "...",        // a secret; the Android form serves iOS too
//     "serverUrl": "https://collect.example.com/events",   // empty: events stay on the device
//     "devServerUrl": "",                          // a staging endpoint, held but not used
//     "batchSize": 50, "maxQueue": 1000, "flushSeconds": 2,
//     "retryBaseSeconds": 1, "retryMaxSeconds": 60, "timeoutSeconds": 10
//   }
#include "ads/core/CrossPlatformKey.h"

#include <string>

namespace varno {

class SettingsReader;

struct AmplitudeSettings {
    static constexpr const char* Section = "amplitude";

    std::string apiKey;
    std::string apiKeyIos;
    std::string serverUrl;
    std::string devServerUrl;
    int batchSize = 50;
    int maxQueue = 1000;
    double flushSeconds = 2.0;
    double retryBaseSeconds = 1.0;
    double retryMaxSeconds = 60.0;
    double timeoutSeconds = 10.0;

    CrossPlatformKey Key() const { return {apiKey, apiKeyIos.empty() ? apiKey : apiKeyIos}; }
    void Read(SettingsReader& reader);
};

// The "facebook" section: the simulated SDK's one knob.
//
//   "facebook": { "initSucceeds": true }
struct FacebookSdkSettings {
    static constexpr const char* Section = "facebook";
    bool initSucceeds = true;
    void Read(SettingsReader& reader);
};

}  // namespace varno
