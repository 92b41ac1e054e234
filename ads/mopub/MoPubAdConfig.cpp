/*
 * Maps key names to CrossPlatformKey members in one table, which SetKeys and AdsSettings::Read
 * both loop over, so a key added there reaches both.
 */
#include "ads/mopub/MoPubAdConfig.h"

#include <nlohmann/json.hpp>

namespace varno {

using K = MoPubAdConfig::Keys;

const std::array<std::pair<std::string_view, CrossPlatformKey K::*>, 18>& K::Fields() {
    // The size must equal the number of entries: with too few, the code still compiles, but the
    // rest hold null member pointers that both loops would dereference.
    static const std::array<std::pair<std::string_view, CrossPlatformKey K::*>, 18> fields{{
        {"BannerKey", &K::BannerKey},
        {"InterstitialKey", &K::InterstitialKey},
        {"RewardKey", &K::RewardKey},
        {"AdcolonyAppId", &K::AdcolonyAppId},
        {"AdcolonyZoneIds", &K::AdcolonyZoneIds},
        {"ApplovinSdkKey", &K::ApplovinSdkKey},
        {"ChartboostAppId", &K::ChartboostAppId},
        {"ChartboostAppSignature", &K::ChartboostAppSignature},
        {"FyberAppId", &K::FyberAppId},
        {"InmobiAccountId", &K::InmobiAccountId},
        {"IronsourceAppId", &K::IronsourceAppId},
        {"MintegralAppId", &K::MintegralAppId},
        {"MintegralAppKey", &K::MintegralAppKey},
        {"PangleAppId", &K::PangleAppId},
        {"TapjoySdkKey", &K::TapjoySdkKey},
        {"EngineAdsGameId", &K::EngineAdsGameId},
        {"VerizonSideId", &K::VerizonSideId},
        {"VungleAppId", &K::VungleAppId},
    }};
    return fields;
}

// Fills a fresh Keys and moves it in last, so a parse or type exception leaves m_keys as it was. A
// name absent from the JSON gets its default, not its previous value.
void MoPubAdConfig::SetKeys(const std::string& json) {
    const nlohmann::json parsed = nlohmann::json::parse(json);
    Keys keys;
    for (const auto& [name, member] : Keys::Fields()) {
        const auto it = parsed.find(name);
        if (it == parsed.end() || it->is_null()) continue;
        CrossPlatformKey& key = keys.*member;
        if (auto a = it->find("m_androidKey"); a != it->end() && !a->is_null()) key.m_androidKey = a->get<std::string>();
        if (auto i = it->find("m_iosKey"); i != it->end() && !i->is_null()) key.m_iosKey = i->get<std::string>();
    }
    m_keys = std::move(keys);
}

}  // namespace varno
