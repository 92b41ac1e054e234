// The settings file: whatever text it holds, loading it and reading every service's section
// gives either the values or the defaults, with no crash and no exception.
#include "ads/mopub/AdsSettings.h"
#include "analytics/firebase/FirebaseSettings.h"
#include "analytics/routing/AmplitudeSettings.h"
#include "core/services/geo/GeoSettings.h"
#include "core/settings/Settings.h"
#include "engine/debug/Log.h"
#include "privacy/PrivacySettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    varno::Settings settings;
    if (!settings.LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    (void)settings.Read<varno::AdsSettings>(varno::AdsSettings::Section);
    (void)settings.Read<varno::FirebaseSettings>(varno::FirebaseSettings::Section);
    (void)settings.Read<varno::AmplitudeSettings>(varno::AmplitudeSettings::Section);
    (void)settings.Read<varno::FacebookSdkSettings>(varno::FacebookSdkSettings::Section);
    (void)settings.Read<varno::GeoSettings>(varno::GeoSettings::Section);
    (void)settings.Read<varno::PrivacySettings>(varno::PrivacySettings::Section);
    return 0;
}
