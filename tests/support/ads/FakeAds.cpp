/*
 * Plays out ad requests synchronously from the scripted fields. A show call is first recorded,
 * even if it is then refused, and the skip switches and state flags decide which events and
 * callbacks run before it returns. Only a playing rewarded video and a running interstitial stay
 * open between calls; FinishRewardedVideo and EndInterstitial end them, clearing the state before
 * they invoke anything.
 */
#include "tests/support/ads/FakeAds.h"

#include <utility>

namespace varno::testing {

int FakeAds::Calls(const std::string& operation) const {
    // Looks up with find because operator[] would insert an entry; an operation never called, or a
    // misspelt name, gives 0.
    auto it = calls.find(operation);
    return it == calls.end() ? 0 : it->second;
}

std::size_t FakeAds::InterstitialListeners() const {
    // Sums both events EndInterstitial can raise, so a caller that listens to both counts as 2.
    return m_interstitialClosed.ListenerCount() + m_interstitialShowFailed.ListenerCount();
}

void FakeAds::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                                   AdErrorCallback onError, const std::string& placement) {
    ++calls["TryShowRewardedVideo"];
    placements.push_back(placement);
    rewardedRequests.push_back({placement, bool(onClosed), bool(onFinished), bool(onFinishedSuccess), bool(onError)});

    // The skip switch wins over `rewarded`, even Refused: the callbacks run, success first, and no
    // event is raised.
    if (m_skipRewarded) {
        if (onFinishedSuccess) onFinishedSuccess();
        if (onFinished) onFinished();
        if (onClosed) onClosed();
        return;
    }
    switch (rewarded) {
        case Rewarded::Refused:
            if (onError) onError("-1");
            return;
        case Rewarded::Watched:
            m_rewardedRequested.Invoke();
            m_rewardedStarted.Invoke();
            // Must be set before FinishRewardedVideo, which otherwise returns false without
            // raising the rewarded and closed events.
            m_rewardedPlaying = true;
            m_playingSuccess = std::move(onFinishedSuccess);
            FinishRewardedVideo();
            return;
        case Rewarded::Playing:
            m_rewardedRequested.Invoke();
            m_rewardedStarted.Invoke();
            m_rewardedPlaying = true;
            m_playingSuccess = std::move(onFinishedSuccess);
            return;
        case Rewarded::ClosedEarly:
            m_rewardedRequested.Invoke();
            m_rewardedStarted.Invoke();
            if (onClosed) onClosed();
            m_rewardedClosed.Invoke();
            m_rewardedCanceled.Invoke();
            return;
    }
}

bool FakeAds::FinishRewardedVideo() {
    if (!m_rewardedPlaying) return false;
    m_rewardedPlaying = false;
    // Emptied before the events run, so a handler that requests another video can store its own
    // callback without this call running or erasing it.
    AdCallback success = std::exchange(m_playingSuccess, nullptr);
    m_rewardedRewarded.Invoke();
    m_rewardedClosed.Invoke();
    if (success) success();
    return true;
}

bool FakeAds::ShowInterstitial(const std::string& placement) {
    ++calls["ShowInterstitial"];
    placements.push_back(placement);
    if (m_skipInterstitial || m_cooldown || !interstitialReady || m_interstitialRunning) return false;
    // Set before the event, so a handler of it already sees the interstitial running and a nested
    // ShowInterstitial is refused.
    m_interstitialRunning = true;
    m_interstitialRequested.Invoke();
    return true;
}

bool FakeAds::EndInterstitial(InterstitialEnd end) {
    if (!m_interstitialRunning) return false;
    m_interstitialRunning = false;
    if (end == InterstitialEnd::Closed) m_interstitialClosed.Invoke();
    else m_interstitialShowFailed.Invoke();
    return true;
}

void FakeAds::DisplayBanner() {
    ++calls["DisplayBanner"];
    bannerShown = true;
}

void FakeAds::HideBanner() {
    ++calls["HideBanner"];
    bannerShown = false;
}

void FakeAds::ClearInterstitialTimer() {
    ++calls["ClearInterstitialTimer"];
    // No time is measured: once set, the cooldown refuses interstitials until
    // StopInterstitialCooldown, while IsInterstitialAvailable still reports only
    // `interstitialReady`.
    if (clearStartsCooldown) m_cooldown = true;
}

void FakeAds::StopInterstitialCooldown() {
    ++calls["StopInterstitialCooldown"];
    m_cooldown = false;
}

void FakeAds::OnShareAdsDataValueSet(AnalyticsStatus status) {
    ++calls["OnShareAdsDataValueSet"];
    consent = status;
}

}  // namespace varno::testing
