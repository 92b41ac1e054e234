/*
 * Implements the event accessors of IAds by returning references to the protected members below. A
 * subscriber holds the same object that the deriving service invokes, so raising an event needs no
 * forwarding step. Each reference is valid only while the service object lives.
 */
#pragma once
// AdsEvents: the events of the ads contract, held once. A service derives from it instead of
// from IAds and raises the members; a facade that hands out the wrapped service's events
// derives from IAds directly.
#include "ads/contract/IAds.h"
#include "engine/reactive/Event.h"

namespace varno {

// Stays abstract: the show, banner, cooldown, consent and skip-switch operations of IAds are left
// to the deriving service. An event added to IAds needs both an accessor and a member here.
class AdsEvents : public IAds {
public:
    engine::Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_rewardedAvailabilityChanged; }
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

protected:
    engine::Event<bool> m_rewardedAvailabilityChanged;
    engine::Event<> m_rewardedShowFailed;
    engine::Event<> m_rewardedRequested;
    engine::Event<> m_rewardedStarted;
    engine::Event<> m_rewardedRewarded;
    engine::Event<> m_rewardedClicked;
    // Does not exclude m_rewardedRewarded for the same video: when the close is reported before
    // the reward, AbstractAdManager raises this one first and the rewarded event afterwards.
    engine::Event<> m_rewardedCanceled;
    engine::Event<> m_rewardedClosed;
    engine::Event<> m_interstitialRequested;
    engine::Event<> m_interstitialClicked;
    engine::Event<> m_interstitialClosed;
    engine::Event<> m_interstitialShowFailed;
    engine::Event<> m_bannerClicked;
};

}  // namespace varno
