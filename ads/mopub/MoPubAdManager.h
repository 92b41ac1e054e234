#pragma once
// The ad manager over the mediation SDK: starts it with the mediated networks, keeps an
// interstitial, a rewarded video and a banner requested (spaced requests that wait for the
// network), turns SDK callbacks into the core's bookkeeping, applies consent and reports
// impression revenue. Ad units can be overridden by the debug screen's preferences.
//
// Every wait (spacing, connectivity re-checks, the delayed rewarded re-request) and every
// web answer holds the manager's lifetime token.
#include "ads/core/AbstractAdManager.h"
#include "ads/mopub/MediationSdk.h"
#include "ads/mopub/MoPubAdConfig.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class MoPubAdManager final : public AbstractAdManager {
public:
    using Interfaces = std::tuple<IAds, engine::IInitializable, engine::IDisposableService>;

    static constexpr std::string_view TestBannerKey = "mopub_test_banner_key";
    static constexpr std::string_view TestInterKey = "mopub_test_inter_key";
    static constexpr std::string_view TestRewardKey = "mopub_test_reward_key";

    // `connectivityUrl` is probed when the device reports no network; empty: always reachable.
    MoPubAdManager(MoPubAdConfig& config, IAnalytics& analytics, IMediationSdk& sdk, std::string connectivityUrl = {});

    using AbstractAdManager::ShowInterstitial;
    std::string AdSystemName() const override { return "MoPub"; }
    void HideBanner() override;
    void OnShareAdsDataValueSet(AnalyticsStatus status) override;

    // Starts the SDK (the start-up waiter calls it once).
    void InitializeMoPub();
    std::vector<MediatedNetwork> GetMediatedNetworks() const;
    void LoadRewardVideo();
    // Calls `done` with whether the network can be reached (at once, or from a later frame).
    void CheckInternetConnection(std::function<void(bool)> done);

    // The China rule: whether the device is in China (none: not known to be).
    std::function<bool()> InCn;

    std::string BannerAdUnit() const;
    std::string InterstitialAdUnit() const;
    std::string RewardedAdUnit() const;
    int DelayInterstitialMiliseconds() const;
    int DelayBannerMiliseconds() const;
    int m_delayMiliseconds = 10000;

protected:
    void ShowRewardedVideo() override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void LoadInterstitial() override;
    void LoadBanner() override;
    bool IsRewardedVideoReady() const override;
    bool IsInterstitialReady() const override;
    void OnInitialize() override;

private:
    void OnSdkInitialized();
    void OnImpressionTracked(const ImpressionData& impression);
    // Waits out the spacing since `lastRequest`, then the network, then stamps and sends.
    void SpacedRequest(double& lastRequest, int delayMs, std::function<void()> request);
    void WhenConnected(std::function<void()> action);
    void After(double seconds, std::function<void()> action);
    double Now() const;

    MoPubAdConfig* m_config;
    IMediationSdk* m_sdk;
    std::string m_connectivityUrl;
    double m_lastRequestInterstitialAdDateTime = -std::numeric_limits<double>::infinity();
    double m_lastRequestBannerAdDateTime = -std::numeric_limits<double>::infinity();
    std::vector<engine::Subscription> m_sdkCallbacks;
};

}  // namespace varno
