/*
 * Fills the geo settings from a reader, pairing each key with its field.
 */
#include "core/services/geo/GeoSettings.h"

#include "core/settings/Settings.h"

namespace varno {

void GeoSettings::Read(SettingsReader& r) {
    r.Member("url", url);
    r.Member("requestTimeout", requestTimeout);
    r.Member("requestTryCount", requestTryCount);
}

}  // namespace varno
