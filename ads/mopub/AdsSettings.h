#pragma once
// The "ads" section of the settings file:
//
//   "ads": {
//     "useSimulator": false,          // true: the plain rewarded simulator, no mediation
//     "connectivityUrl": "",          // probed when the device reports no network; "" = reachable
//     "interstitialTimeout": 30,      // seconds of interstitial cooldown
//     "enableBannerOnStart": false,   // prepare the banner at SDK start (no banner loads otherwise)
//     "rewardKey": "...", "rewardKeyIos": "...",   // every SDK key, Android form and iOS form
//     "fillRate": 1.0, "loadSeconds": 0.5, ...     // the simulated mediation service
//   }
//
// A key given only in its Android form is used on iOS too.
#include "ads/mopub/MoPubAdConfig.h"
#include "ads/mopub/SimulatedMediationService.h"

#include <string>

namespace varno {

class SettingsReader;

struct AdsSettings {
    static constexpr const char* Section = "ads";

    bool useSimulator = false;
    std::string connectivityUrl;
    // The interstitial cooldown as authored, in seconds (remote configuration may still tune it).
    float interstitialTimeout = 30.0f;
    // The banner's adapters are prepared at SDK start; without them no banner ever loads.
    bool enableBannerOnStart = false;
    MoPubAdConfig::Keys keys;
    SimulatedMediationSettings mediation;

    void Read(SettingsReader& reader);
};

}  // namespace varno
