#pragma once
// An IAds for tests of the code that calls advertising: the test scripts what the next
// request does, every request is recorded, and the fake keeps the promises of the contract
// (it runs the contract suite itself), so a caller tested against it behaves the same
// against the real services.
//
//   FakeAds ads;                                   // rewarded videos are watched, interstitials never start
//   ads.rewarded = FakeAds::Rewarded::Refused;     // the next requests get onError("-1")
//   ads.interstitialReady = true;                  // ShowInterstitial starts one...
//   ads.EndInterstitial(FakeAds::InterstitialEnd::Closed);  // ...and the test ends it
//   ads.rewarded = FakeAds::Rewarded::Playing;     // the video plays on...
//   ads.FinishRewardedVideo();                     // ...until the test says it was watched
//
// Everything else happens before the call returns; nothing waits for frames.
#include "ads/contract/IAds.h"

#include <map>
#include <string>
#include <vector>

namespace varno::testing {

class FakeAds final : public IAds {
public:
    // What a rewarded request does (unless the skip switch is set).
    enum class Rewarded {
        Watched,      // requested, started, rewarded, closed events; then the success callback
        ClosedEarly,  // requested, started; the closed callback; closed and cancelled events
        Refused,      // onError("-1") and no event: nothing to show
        Playing,      // requested, started; watched when the test calls FinishRewardedVideo
    };
    enum class InterstitialEnd { Closed, ShowFailed };

    // One TryShowRewardedVideo call: its placement and which callbacks it passed.
    struct RewardedRequest {
        std::string placement;
        bool onClosed = false, onFinished = false, onFinishedSuccess = false, onError = false;
        bool AnyCallback() const { return onClosed || onFinished || onFinishedSuccess || onError; }
    };

    // ---- the script ----
    Rewarded rewarded = Rewarded::Watched;
    // An interstitial is loaded: ShowInterstitial starts it unless refused.
    bool interstitialReady = false;
    // Whether ClearInterstitialTimer starts a cooldown (lasting until StopInterstitialCooldown).
    // Off by default: every level load restarts the timer, and most tests want the
    // interstitial at the end of that level to start.
    bool clearStartsCooldown = false;

    // ---- what callers did ----
    // The placement of every request, rewarded and interstitial, in call order.
    std::vector<std::string> placements;
    std::vector<RewardedRequest> rewardedRequests;
    // How many times each operation of IAds was called, by its name ("ShowInterstitial").
    std::map<std::string, int> calls;
    AnalyticsStatus consent = AnalyticsStatus::Enabled;
    bool bannerShown = false;

    int Calls(const std::string& operation) const;
    // Ends the video a Playing request started as Watched does (its events, then its success
    // callback): the reward of a video that outlasted its caller. False when none is playing.
    bool FinishRewardedVideo();
    // Ends the interstitial that ShowInterstitial started; false when none is running.
    bool EndInterstitial(InterstitialEnd end);
    bool IsInterstitialRunning() const { return m_interstitialRunning; }
    bool IsInCooldown() const { return m_cooldown; }
    // Handlers waiting for the end of an interstitial.
    std::size_t InterstitialListeners() const;

    // ---- IAds ----
    engine::Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_availabilityChanged; }
    engine::Event<>& EventRewardedVideoAdShowFailed() override { return m_rewardedShowFailed; }
    engine::Event<>& EventRewardedVideoAdRequested() override { return m_rewardedRequested; }
    engine::Event<>& EventRewardedVideoAdStarted() override { return m_rewardedStarted; }
    engine::Event<>& EventRewardedVideoAdRewarded() override { return m_rewardedRewarded; }
    engine::Event<>& EventRewardedVideoAdClicked() override { return m_rewardedClicked; }
    engine::Event<>& EventRewardedVideoAdCanceled() override { return m_rewardedCanceled; }
    engine::Event<>& EventRewardedVideoAdClosed() override { return m_rewardedClosed; }
    engine::Event<>& EventInterstitialAdRequested() override { return m_interstitialRequested; }
    engine::Event<>& EventInterstitialAdClicked() override { return m_interstitialClicked; }
    engine::Event<>& EventInterstitialAdClosed() override { return m_interstitialClosed; }
    engine::Event<>& EventInterstitialAdShowFailed() override { return m_interstitialShowFailed; }
    engine::Event<>& EventBannerAdClicked() override { return m_bannerClicked; }

    bool IsSkipRewardedVideo() const override { return m_skipRewarded; }
    void SetIsSkipRewardedVideo(bool value) override { m_skipRewarded = value; }
    bool IsRewardedVideoAvailable() const override { return rewarded != Rewarded::Refused; }
    bool IsSkipInterstitial() const override { return m_skipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_skipInterstitial = value; }
    bool IsInterstitialAvailable() const override { return interstitialReady; }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void ClearInterstitialTimer() override;
    void StopInterstitialCooldown() override;
    void OnShareAdsDataValueSet(AnalyticsStatus status) override;

private:
    bool m_skipRewarded = false;
    bool m_skipInterstitial = false;
    bool m_cooldown = false;
    bool m_interstitialRunning = false;
    bool m_rewardedPlaying = false;
    AdCallback m_playingSuccess;

    engine::Event<bool> m_availabilityChanged;
    engine::Event<> m_rewardedShowFailed;
    engine::Event<> m_rewardedRequested;
    engine::Event<> m_rewardedStarted;
    engine::Event<> m_rewardedRewarded;
    engine::Event<> m_rewardedClicked;
    engine::Event<> m_rewardedCanceled;
    engine::Event<> m_rewardedClosed;
    engine::Event<> m_interstitialRequested;
    engine::Event<> m_interstitialClicked;
    engine::Event<> m_interstitialClosed;
    engine::Event<> m_interstitialShowFailed;
    engine::Event<> m_bannerClicked;
};

}  // namespace varno::testing
