#pragma once
// The one way the game reaches advertising. Callers hold an IAds from the container
// (the ads facade at run time) and may rely on the following:
//  - ShowInterstitial returns false when no interstitial starts (skip switch, cooldown,
//    no-ads switch, nothing ready) and then raises no interstitial event, so a caller
//    waiting for the end of an interstitial goes on at once. After true, exactly one of
//    EventInterstitialAdClosed or EventInterstitialAdShowFailed follows.
//  - TryShowRewardedVideo callbacks are all optional (empty std::function). onError gets
//    a text code; "-1" means refused before any video was shown. The success callback
//    runs at most once per shown video, also when the reward arrives after the close
//    (then the closed callback and EventRewardedVideoAdCanceled come first).
//  - With the rewarded skip switch set, success, finished and closed run in that order
//    before the call returns.
//  - A caller that passes only a success callback hears nothing when the video closes
//    without a reward or cannot be shown, and must not wait for a callback then.
//  - ClearInterstitialTimer restarts the interstitial cooldown (each level load does).
//
// Events are exposed by reference so that a facade can hand out the wrapped
// implementation's events: subscribing through the facade subscribes to the real one.
#include "analytics/contract/AnalyticsStatus.h"
#include "engine/reactive/Event.h"

#include <functional>
#include <string>

namespace varno {

using AdCallback = std::function<void()>;
using AdErrorCallback = std::function<void(const std::string& code)>;

class IAds {
public:
    virtual ~IAds() = default;

    // true: a rewarded video became available; false: a new one is being requested.
    virtual engine::Event<bool>& EventRewardedVideoAvailabilityChanged() = 0;
    virtual engine::Event<>& EventRewardedVideoAdShowFailed() = 0;
    virtual engine::Event<>& EventRewardedVideoAdRequested() = 0;  // about to be shown
    virtual engine::Event<>& EventRewardedVideoAdStarted() = 0;    // on screen
    virtual engine::Event<>& EventRewardedVideoAdRewarded() = 0;   // once per shown video
    virtual engine::Event<>& EventRewardedVideoAdClicked() = 0;
    virtual engine::Event<>& EventRewardedVideoAdCanceled() = 0;   // closed without a reward (so far)
    virtual engine::Event<>& EventRewardedVideoAdClosed() = 0;
    virtual engine::Event<>& EventInterstitialAdRequested() = 0;   // about to be shown
    virtual engine::Event<>& EventInterstitialAdClicked() = 0;
    virtual engine::Event<>& EventInterstitialAdClosed() = 0;
    // Also raised when a load fails while nothing is ready.
    virtual engine::Event<>& EventInterstitialAdShowFailed() = 0;
    virtual engine::Event<>& EventBannerAdClicked() = 0;

    // Debug switch: rewarded requests succeed at once without an ad.
    virtual bool IsSkipRewardedVideo() const = 0;
    virtual void SetIsSkipRewardedVideo(bool value) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Debug switch: interstitial requests are refused without an ad.
    virtual bool IsSkipInterstitial() const = 0;
    virtual void SetIsSkipInterstitial(bool value) = 0;
    virtual bool IsInterstitialAvailable() const = 0;

    virtual void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                                      AdErrorCallback onError, const std::string& placement) = 0;
    // True when the show was started.
    virtual bool ShowInterstitial(const std::string& placement) = 0;
    // Shows the banner, or loads it when it is not loaded yet.
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Restarts the interstitial cooldown.
    virtual void ClearInterstitialTimer() = 0;
    // Ends the interstitial cooldown at once.
    virtual void StopInterstitialCooldown() = 0;
    // Applies a data-sharing consent status.
    virtual void OnShareAdsDataValueSet(AnalyticsStatus status) = 0;
};

}  // namespace varno
