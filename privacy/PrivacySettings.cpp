/*
 * Reads the privacy section member by member and turns the answer's name into its enum value.
 */
#include "privacy/PrivacySettings.h"

#include "core/settings/Settings.h"
#include "engine/debug/Log.h"

namespace varno {

void PrivacySettings::Read(SettingsReader& r) {
    r.Member("iosVersion", iosVersion);
    std::string answer;
    r.Member("trackingAnswer", answer);
    // The parser writes its output only on success, so an unknown name is logged and the current
    // answer kept. An empty answer means none was given and raises no error.
    if (!answer.empty() && !TryParseAuthorizationStatus(answer, trackingAnswer))
        engine::Log::Error("Settings: privacy.trackingAnswer is not one of authorized, denied, restricted, "
                           "not_determined; the answer stays {}", ToString(trackingAnswer));
    r.Member("trackingAnswerSeconds", trackingAnswerSeconds);
    r.Member("installReferrer", installReferrer);
}

}  // namespace varno
