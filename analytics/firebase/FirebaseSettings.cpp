/*
 * Reads the four members of the section into the struct, whose initialisers give the values held
 * beforehand.
 */
#include "analytics/firebase/FirebaseSettings.h"

#include "core/settings/Settings.h"

namespace varno {

void FirebaseSettings::Read(SettingsReader& r) {
    r.Member("remoteConfig", remoteConfig);
    r.Member("fetchTimeout", fetchTimeout);
    r.Member("remoteConfigEnabled", remoteConfigEnabled);
    r.Member("waitRemotesTimeout", waitRemotesTimeout);
}

}  // namespace varno
