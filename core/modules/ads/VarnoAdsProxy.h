#pragma once
// The facade over whichever IAds the container holds. Everything is forwarded unchanged
// (subscribing to an event subscribes to the wrapped one) except rewarded requests, which
// are guarded: one at a time, none within half a second of the last one's end, and none
// when no video is available, in which case the player sees a try-again notification and
// "ad_rewarded_fail" is sent here. A refused request hears onError("-1"). With the wrapped
// implementation's skip switch set no video is needed: the request goes through.
//
// The guard's wrappers hold the proxy's lifetime token: a proxy destroyed while a video
// runs is not called back, and neither is its caller.
#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace varno {

class UIManager;

namespace engine {
class DiContainer;
}

class VarnoAdsProxy final : public IAds {
public:
    enum class CantShowReason : std::int32_t { None = 0, UnderShowing = 1, NotAvailable = 2, Timer = 3 };

    static constexpr std::string_view TryAgainTerm = "error_try_again_notification";
    static constexpr std::string_view TryAgainFallback = "Error, try again";
    static constexpr double kMinSecondsBetweenRewarded = 0.5;

    // The container's form: the wrapped IAds, then Inject for the panel manager and analytics.
    explicit VarnoAdsProxy(IAds& ads) : m_ads(&ads) {}
    // Without a container; `ui` may be null where no notification can be shown (tools).
    VarnoAdsProxy(IAds& ads, IAnalytics& analytics, UIManager* ui) : m_ads(&ads), m_ui(ui), m_analytics(&analytics) {}
    void Inject(engine::DiContainer& container);

    CantShowReason GetCantShow() const;
    bool IsUnderShowing() const { return m_isUnderShowing; }
    double LastShowingTime() const { return m_lastShowingTime; }
    IAds& Ads() { return *m_ads; }

    // ---- IAds ----------------------------------------------------------------------
    engine::Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_ads->EventRewardedVideoAvailabilityChanged(); }
    engine::Event<>& EventRewardedVideoAdShowFailed() override { return m_ads->EventRewardedVideoAdShowFailed(); }
    engine::Event<>& EventRewardedVideoAdRequested() override { return m_ads->EventRewardedVideoAdRequested(); }
    engine::Event<>& EventRewardedVideoAdStarted() override { return m_ads->EventRewardedVideoAdStarted(); }
    engine::Event<>& EventRewardedVideoAdRewarded() override { return m_ads->EventRewardedVideoAdRewarded(); }
    engine::Event<>& EventRewardedVideoAdClicked() override { return m_ads->EventRewardedVideoAdClicked(); }
    engine::Event<>& EventRewardedVideoAdCanceled() override { return m_ads->EventRewardedVideoAdCanceled(); }
    engine::Event<>& EventRewardedVideoAdClosed() override { return m_ads->EventRewardedVideoAdClosed(); }
    engine::Event<>& EventInterstitialAdRequested() override { return m_ads->EventInterstitialAdRequested(); }
    engine::Event<>& EventInterstitialAdClicked() override { return m_ads->EventInterstitialAdClicked(); }
    engine::Event<>& EventInterstitialAdClosed() override { return m_ads->EventInterstitialAdClosed(); }
    engine::Event<>& EventInterstitialAdShowFailed() override { return m_ads->EventInterstitialAdShowFailed(); }
    engine::Event<>& EventBannerAdClicked() override { return m_ads->EventBannerAdClicked(); }

    bool IsSkipRewardedVideo() const override { return m_ads->IsSkipRewardedVideo(); }
    void SetIsSkipRewardedVideo(bool value) override { m_ads->SetIsSkipRewardedVideo(value); }
    bool IsRewardedVideoAvailable() const override { return m_ads->IsRewardedVideoAvailable(); }
    bool IsSkipInterstitial() const override { return m_ads->IsSkipInterstitial(); }
    void SetIsSkipInterstitial(bool value) override { m_ads->SetIsSkipInterstitial(value); }
    bool IsInterstitialAvailable() const override { return m_ads->IsInterstitialAvailable(); }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override { return m_ads->ShowInterstitial(placement); }
    void DisplayBanner() override { m_ads->DisplayBanner(); }
    void HideBanner() override { m_ads->HideBanner(); }
    void ClearInterstitialTimer() override { m_ads->ClearInterstitialTimer(); }
    void StopInterstitialCooldown() override { m_ads->StopInterstitialCooldown(); }
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { m_ads->OnShareAdsDataValueSet(status); }

private:
    void ShowTryAgainNotification();
    static double Now();

    IAds* m_ads;
    UIManager* m_ui = nullptr;
    IAnalytics* m_analytics = nullptr;
    bool m_isUnderShowing = false;
    double m_lastShowingTime = -1;
    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
};

}  // namespace varno
