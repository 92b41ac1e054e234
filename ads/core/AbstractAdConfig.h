#pragma once
// The advertising timings every ad manager shares. Three of them are tuned remotely.
#include "core/remote-configs/RemoteConfig.h"

#include <cstdint>
#include <string_view>

namespace varno {

enum class BannerPosition : std::int32_t { Top = 1, Bottom = 2 };

class AbstractAdConfig : public RemoteConfig {
public:
    static constexpr std::string_view FullName = "Varno.Core.Services.Ads.AbstractAdConfig";
    // The longest time a remote value may set (a day); longer or negative ones are refused.
    static constexpr float kMaxRemoteSeconds = 86400.0f;

    AbstractAdConfig();
    ~AbstractAdConfig() override = default;

    // Seconds an interstitial is refused after a level load began or an ad closed.
    float InterstitialTimeout() const { return m_interstitialTimeout; }
    // Minimum seconds between two interstitial / banner requests to the SDK.
    float AdsInterLoadTimeout() const { return m_adsInterLoadTimeout; }
    float AdsBannerLoadTimeout() const { return m_adsBannerLoadTimeout; }
    int InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    int IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }
    bool EnableBannerOnStart() const { return m_enableBannerOnStart; }
    varno::BannerPosition BannerPosition() const { return m_bannerPosition; }

    // Authoring (settings, tests).
    float m_interstitialTimeout = 30.0f;
    float m_adsInterLoadTimeout = 10.0f;
    float m_adsBannerLoadTimeout = 10.0f;
    int m_interstitialReloadTimeoutSec = 5;
    int m_interstitialReloadMaxAttempts = 100;
    bool m_enableBannerOnStart = false;
    varno::BannerPosition m_bannerPosition = BannerPosition::Bottom;
};

}  // namespace varno
