#pragma once
// The "privacy" section of the settings file:
//
//   "privacy": {
//     "iosVersion": "17.0",           // the iOS version the device reports (--platform ios)
//     "trackingAnswer": "denied",     // the simulated user's answer to the tracking prompt:
//                                     // authorized, denied, restricted or not_determined
//     "trackingAnswerSeconds": 1,     // how long the user takes to answer
//     "installReferrer": "utm_source=google-play&utm_medium=organic"
//                                     // the store's install referrer; "" = no referrer bridge
//   }
#include "privacy/TrackingAuthorization.h"

#include <string>

namespace varno {

class SettingsReader;

struct PrivacySettings {
    static constexpr const char* Section = "privacy";

    std::string iosVersion = "17.0";
    AuthorizationStatus trackingAnswer = AuthorizationStatus::DENIED;
    double trackingAnswerSeconds = 1.0;
    std::string installReferrer;

    void Read(SettingsReader& reader);
};

}  // namespace varno
