/*
 * Fills the ads settings from one section, deriving the key names from the MoPubAdConfig field
 * table.
 */
#include "ads/mopub/AdsSettings.h"

#include "core/settings/Settings.h"

namespace varno {

void AdsSettings::Read(SettingsReader& r) {
    r.Member("useSimulator", useSimulator);
    r.Member("connectivityUrl", connectivityUrl);
    r.Member("interstitialTimeout", interstitialTimeout);
    r.Member("enableBannerOnStart", enableBannerOnStart);
    for (const auto& [name, member] : MoPubAdConfig::Keys::Fields()) {
        // "BannerKey" is written "bannerKey" in the file, like every other member.
        std::string field(name);
        field[0] = static_cast<char>(field[0] - 'A' + 'a');
        CrossPlatformKey& key = keys.*member;
        r.Secret(field, key.m_androidKey);
        // Must stand between the two reads: the iOS read then overrides this default when the file
        // has "rewardKeyIos", for example.
        key.m_iosKey = key.m_androidKey;
        r.Secret(field + "Ios", key.m_iosKey);
    }
    mediation.Read(r);
}

}  // namespace varno
