/*
 * Gates ad requests, hands the permitted ones to the subclass's show operations, and turns the
 * notifications the subclass reports into callbacks, events, analytics and the next interstitial
 * load. One placement string serves interstitials and rewarded videos, so it holds that of the
 * show started last. Reward and close of a video meet through two flags that the opened
 * notification clears: reward then close pays at the close, while close then reward raises
 * canceled first and pays at the reward. Closing either kind of ad starts the interstitial
 * cooldown.
 */
#include "ads/core/AbstractAdManager.h"

#include "core/services/ads/AdFailureReport.h"
#include "engine/debug/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/Observable.h"

namespace varno {
namespace {

void Call(const AdCallback& callback) {
    if (callback) callback();
}

}  // namespace

bool AbstractAdManager::HasAds() { return engine::PlayerPrefs::GetInt(NoAdsKey, 0) == 0; }

void AbstractAdManager::OnAdFailedEvent(const std::string& eventName, const std::string& errorCode,
                                        const std::string& placement) {
    // The varno:: qualifier selects the free function; unqualified, the name would find this
    // three-argument member and fail to compile.
    varno::OnAdFailedEvent(*m_analytics, eventName, errorCode, placement);
}

void AbstractAdManager::SendPlacementEvent(const char* eventName, const std::string& placement) {
    AnalyticsParameters parameters;
    if (!placement.empty()) parameters.Add("placement", placement);
    m_analytics->CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

// ---- interstitials -------------------------------------------------------------------

bool AbstractAdManager::ShowInterstitial(const std::string& placement) {
    if (m_isSkipInterstitial) {
        engine::Log::Warning("Interstitial skipped by the debug switch");
        return false;
    }
    if (m_isInterstitialCooldown) {
        engine::Log::Info("Interstitial Cooldown");
        return false;
    }
    const bool ready = IsInterstitialReady();
    if (HasAds() && ready) {
        m_placement = placement;
        SendPlacementEvent("ad_interstitial_start", placement);
        ShowInterstitial();
        return true;
    }
    if (ready) return false;  // the no-ads switch refused it
    engine::Log::Info("!IsInterstitialReady()");
    // Of the refusals here, this is the one reported to analytics; the skip switch, the cooldown
    // and the no-ads switch send nothing.
    OnAdFailedEvent("ad_interstitial_fail", "Interstitial is not ready", placement);
    return false;
}

// ShowInterstitial tests the flag; the timer's job is to clear it. A call during a running
// cooldown replaces the subscription, so with the default 30 seconds a level load at second 20
// keeps interstitials refused until second 50.
void AbstractAdManager::CoolDownInterstitial() {
    m_isInterstitialCooldown = true;
    m_interCooldown = engine::Observable::Timer(
        m_lifetime, m_adsConfig->InterstitialTimeout(),
        [this] {
            m_isInterstitialCooldown = false;
            m_interCooldown = {};
        },
        /*ignoreTimeScale=*/true);
}

void AbstractAdManager::StopInterstitialCooldown() {
    m_isInterstitialCooldown = false;
    m_interCooldown = {};
}

void AbstractAdManager::InterstitialAdClosedEvent() {
    // Started before the closed event, so a listener that asks for another interstitial at once is
    // refused. A failed show starts no cooldown.
    CoolDownInterstitial();
    SendPlacementEvent("ad_interstitial_show", m_placement);
    m_interstitialClosed.Invoke();
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_interstitial_fail", errorCode, m_placement);
    m_interstitialShowFailed.Invoke();
    LoadInterstitial();
}

void AbstractAdManager::InterstitialAdLoadFailedEvent() {
    m_interstitialLoadFailed.Invoke();
    ReloadInterstitial();
}

// Attempts are counted when the timer fires, and InterstitialAdReadyEvent sets the count back to
// 0. With the defaults of 5 seconds and 100 attempts, an unbroken run of load failures gets 100
// reloads, at least 500 seconds of waiting; the next failure schedules nothing.
void AbstractAdManager::ReloadInterstitial() {
    if (m_interstitialReloadAttempts >= m_adsConfig->IntersitialReloadMaxAttempts()) {
        engine::Log::Warning("Max interstitial reload attempts reached");
        return;
    }
    m_interReload = engine::Observable::Timer(
        m_lifetime, m_adsConfig->InterstitialReloadTimeoutSec(),
        [this] {
            ++m_interstitialReloadAttempts;
            LoadInterstitial();
        },
        /*ignoreTimeScale=*/true);
}

// ---- rewarded videos -----------------------------------------------------------------

void AbstractAdManager::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                                             AdErrorCallback onError, const std::string& placement) {
    if (m_isSkipRewardedVideo) {
        engine::Log::Warning("Rewarded ad skipped by the debug switch");
        Call(onFinishedSuccess);
        Call(onFinished);
        Call(onClosed);
        return;
    }
    if (IsRewardedVideoReady()) {
        m_placement = placement;
        // Stored before the show so that the notifications find them. All four are overwritten, so
        // an empty callback also removes one left from an earlier video.
        m_onRewardedVideoAdClosedCommonAction = std::move(onClosed);
        m_onRewardedVideoAdFinishedCommonAction = std::move(onFinished);
        m_onRewardedVideoAdFinishedSuccessAction = std::move(onFinishedSuccess);
        m_onRewardedVideoAdErrorAction = std::move(onError);
        SendPlacementEvent("ad_rewarded_start", placement);
        ShowRewardedVideo();
        return;
    }
    // A refused request leaves the stored callbacks and the placement untouched, so those of an
    // earlier show stay in force.
    if (onError) onError("-1");
    OnAdFailedEvent("ad_rewarded_fail", "RewardedVideo is not ready", placement);
}

void AbstractAdManager::RewardedVideoAdOpenedEvent() {
    m_rewardedStarted.Invoke();
    m_rewardedVideoAdClosed = false;
    m_rewardedVideoAdRewarded = false;
}

void AbstractAdManager::PayReward() {
    // Sent before the success callback, which may start another ad and overwrite m_placement.
    SendPlacementEvent("ad_rewarded_show", m_placement);
    // Taken out before the call, so a callback that starts the next request keeps its own.
    AdCallback success = std::move(m_onRewardedVideoAdFinishedSuccessAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; a second
    // call would then find nothing to run.
    m_onRewardedVideoAdFinishedSuccessAction = nullptr;
    Call(success);
    m_rewardedRewarded.Invoke();
}

void AbstractAdManager::RewardedVideoAdRewardedEvent() {
    m_rewardedVideoAdRewarded = true;
    AdCallback finished = std::move(m_onRewardedVideoAdFinishedCommonAction);
    m_onRewardedVideoAdFinishedCommonAction = nullptr;
    Call(finished);
    if (m_rewardedVideoAdClosed) PayReward();
}

void AbstractAdManager::RewardedVideoAdClosedEvent() {
    m_rewardedVideoAdClosed = true;
    // Runs with or without a reward, and before the closed callback, so an interstitial requested
    // from that callback is refused.
    CoolDownInterstitial();
    AdCallback closed = std::move(m_onRewardedVideoAdClosedCommonAction);
    m_onRewardedVideoAdClosedCommonAction = nullptr;
    Call(closed);
    m_rewardedClosed.Invoke();
    if (m_rewardedVideoAdRewarded) {
        PayReward();
    } else {
        SendPlacementEvent("ad_rewarded_cancel", m_placement);
        m_rewardedCanceled.Invoke();
    }
}

void AbstractAdManager::RewardedVideoAdShowFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_rewarded_fail", errorCode, m_placement);
    AdErrorCallback error = std::move(m_onRewardedVideoAdErrorAction);
    m_onRewardedVideoAdErrorAction = nullptr;
    if (error) error(errorCode);
    m_rewardedShowFailed.Invoke();
}

// ---- banner --------------------------------------------------------------------------

void AbstractAdManager::DisplayBanner() {
    if (HasAds() && m_isBannerLoaded) ShowBanner();
    else LoadBanner();
}

void AbstractAdManager::BannerAdLoadFailedEvent(const std::string& errorCode) {
    OnAdFailedEvent("ad_banner_fail", errorCode, "");
}

}  // namespace varno
