#pragma once
// The mediation manager's configuration: the shared ad timings plus the China rule, the
// legitimate-interest flag and every SDK identifier. None of the identifiers is built in:
// they come from the settings file (AdsSettings) or an authored record.
#include "ads/core/AbstractAdConfig.h"
#include "ads/core/CrossPlatformKey.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace varno {

class MoPubAdConfig final : public AbstractAdConfig {
public:
    static constexpr std::string_view FullName = "Varno.Ads.MoPub.MoPubAdConfig";

    struct Keys {
        CrossPlatformKey BannerKey, InterstitialKey, RewardKey;
        CrossPlatformKey AdcolonyAppId, AdcolonyZoneIds, ApplovinSdkKey, ChartboostAppId, ChartboostAppSignature,
            FyberAppId, InmobiAccountId, IronsourceAppId, MintegralAppId, MintegralAppKey, PangleAppId, TapjoySdkKey,
            EngineAdsGameId, VerizonSideId, VungleAppId;

        // Every key with its record name, in record order (settings, SetKeys).
        static const std::array<std::pair<std::string_view, CrossPlatformKey Keys::*>, 18>& Fields();
    };

    bool m_isChineseDisabled = true;
    bool m_allowLegitimateInterest = true;
    Keys m_keys;

    // Replaces the whole record from JSON ({"BannerKey": {"m_androidKey": "...", "m_iosKey": "..."}, ...});
    // null or missing members leave empty keys. Throws nlohmann::json errors on other kinds.
    void SetKeys(const std::string& json);

    const std::string& BannerAdUnit() const { return m_keys.BannerKey.GetKey(); }
    const std::string& InterstitialAdUnit() const { return m_keys.InterstitialKey.GetKey(); }
    const std::string& RewardedAdUnit() const { return m_keys.RewardKey.GetKey(); }
    const std::string& AdcolonyAppId() const { return m_keys.AdcolonyAppId.GetKey(); }
    const std::string& AdcolonyZoneIds() const { return m_keys.AdcolonyZoneIds.GetKey(); }
    const std::string& ApplovinSdkKey() const { return m_keys.ApplovinSdkKey.GetKey(); }
    const std::string& ChartboostAppId() const { return m_keys.ChartboostAppId.GetKey(); }
    const std::string& ChartboostAppSignature() const { return m_keys.ChartboostAppSignature.GetKey(); }
    const std::string& FyberAppId() const { return m_keys.FyberAppId.GetKey(); }
    const std::string& InmobiAccountId() const { return m_keys.InmobiAccountId.GetKey(); }
    const std::string& IronSourceKey() const { return m_keys.IronsourceAppId.GetKey(); }
    const std::string& MintegralAppId() const { return m_keys.MintegralAppId.GetKey(); }
    const std::string& MintegralAppKey() const { return m_keys.MintegralAppKey.GetKey(); }
    const std::string& PangleAppId() const { return m_keys.PangleAppId.GetKey(); }
    const std::string& TapJoyKey() const { return m_keys.TapjoySdkKey.GetKey(); }
    const std::string& EngineAdsGameId() const { return m_keys.EngineAdsGameId.GetKey(); }
    const std::string& VerizonSideId() const { return m_keys.VerizonSideId.GetKey(); }
    const std::string& VungleAppId() const { return m_keys.VungleAppId.GetKey(); }
};

}  // namespace varno
