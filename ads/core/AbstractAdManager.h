#pragma once
// Everything of IAds that does not depend on the mediation SDK: interstitial gating and its
// cooldown, the bounded interstitial reload, the rewarded bookkeeping that pays once in
// whichever order the SDK reports reward and close, banner load-or-show, the failure
// analytics and the "no_ads" switch. A concrete manager supplies the SDK calls through the
// protected virtual operations and reports SDK callbacks through the notification entry
// points, all on the main thread.
//
// Timers (cooldown, reload) hold the manager's lifetime token: a manager destroyed while
// one runs is never called back.
#include "ads/contract/AdsEvents.h"
#include "ads/core/AbstractAdConfig.h"
#include "analytics/contract/IAnalytics.h"
#include "engine/di/Lifecycle.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
}

class AbstractAdManager : public AdsEvents, public engine::IInitializable, public engine::IDisposableService {
public:
    static constexpr std::string_view NoAdsKey = "no_ads";

    AbstractAdManager(AbstractAdConfig& config, IAnalytics& analytics) : m_adsConfig(&config), m_analytics(&analytics) {}
    ~AbstractAdManager() override = default;
    AbstractAdManager(const AbstractAdManager&) = delete;
    AbstractAdManager& operator=(const AbstractAdManager&) = delete;

    void Initialize() override { OnInitialize(); }
    void Dispose() override {}

    virtual std::string AdSystemName() const = 0;

    // ---- IAds ----------------------------------------------------------------------
    // The manager's own: a load failed (before the bounded reload is scheduled).
    engine::Event<>& EventInterstitialAdLoadFailed() { return m_interstitialLoadFailed; }

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    bool IsRewardedVideoAvailable() const override { return IsRewardedVideoReady(); }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    bool IsInterstitialAvailable() const override { return IsInterstitialReady(); }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void ClearInterstitialTimer() override { CoolDownInterstitial(); }
    void StopInterstitialCooldown() override;
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { m_sendStatus = status; }

    // ---- state ----------------------------------------------------------------------
    // "no_ads" is 0 (or absent).
    static bool HasAds();
    AnalyticsStatus SendStatus() const { return m_sendStatus; }
    bool IsShareAdsData() const {
        return m_sendStatus == AnalyticsStatus::Enabled || m_sendStatus == AnalyticsStatus::Awaiting;
    }
    bool IsInterstitialCooldown() const { return m_isInterstitialCooldown; }
    int InterstitialReloadAttempts() const { return m_interstitialReloadAttempts; }
    bool IsBannerLoaded() const { return m_isBannerLoaded; }
    const std::string& Placement() const { return m_placement; }
    const AbstractAdConfig& AdsConfig() const { return *m_adsConfig; }
    IAnalytics& Analytics() { return *m_analytics; }

    void OnAdFailedEvent(const std::string& eventName, const std::string& errorCode, const std::string& placement);

protected:
    virtual void ShowRewardedVideo() { m_rewardedRequested.Invoke(); }
    virtual void ShowInterstitial() { m_interstitialRequested.Invoke(); }
    virtual void ShowBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void OnInitialize() = 0;

    // ---- SDK notifications (main thread) ----
    void RewardedVideoAvailabilityChangedEvent(bool isAvailable) { m_rewardedAvailabilityChanged.Invoke(isAvailable); }
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent() { m_rewardedClicked.Invoke(); }
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent(const std::string& errorCode);
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowFailedEvent(const std::string& errorCode);
    void CallEventInterstitialAdShowFailed() { m_interstitialShowFailed.Invoke(); }
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent() { m_interstitialReloadAttempts = 0; }
    void InterstitialAdClickedEvent() { m_interstitialClicked.Invoke(); }
    void BannerAdLoadedEvent() { m_isBannerLoaded = true; }
    void BannerAdClickedEvent() { m_bannerClicked.Invoke(); }
    void BannerAdLoadFailedEvent(const std::string& errorCode);

    void SetBannerLoaded(bool loaded) { m_isBannerLoaded = loaded; }
    void CoolDownInterstitial();
    // What delayed work of the manager and its subclasses holds, never a raw this.
    std::weak_ptr<const void> LifetimeToken() const { return m_lifetime; }

private:
    void SendPlacementEvent(const char* eventName, const std::string& placement);
    void ReloadInterstitial();
    void PayReward();

    AbstractAdConfig* m_adsConfig;
    IAnalytics* m_analytics;
    std::string m_placement;
    bool m_isBannerLoaded = false;
    int m_interstitialReloadAttempts = 0;
    bool m_isInterstitialCooldown = false;
    bool m_rewardedVideoAdClosed = false;
    bool m_rewardedVideoAdRewarded = false;
    AdCallback m_onRewardedVideoAdClosedCommonAction;
    AdCallback m_onRewardedVideoAdFinishedCommonAction;
    AdCallback m_onRewardedVideoAdFinishedSuccessAction;
    AdErrorCallback m_onRewardedVideoAdErrorAction;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;
    AnalyticsStatus m_sendStatus = AnalyticsStatus::Enabled;

    engine::Event<> m_interstitialLoadFailed;

    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
    engine::Subscription m_interCooldown;
    engine::Subscription m_interReload;
};

}  // namespace varno
