#include "ads/contract/AdPlacements.h"
#include "ads/contract/IAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno;
using varno::engine::Event;

namespace {

// A small in-test ad service: enough behaviour to exercise callers written against
// the contract (skip switch, nothing available, a cooldown, one ready interstitial).
class FakeAds final : public IAds {
public:
    Event<bool>& EventRewardedVideoAvailabilityChanged() override { return m_availabilityChanged; }
    Event<>& EventRewardedVideoAdShowFailed() override { return m_rewardedShowFailed; }
    Event<>& EventRewardedVideoAdRequested() override { return m_rewardedRequested; }
    Event<>& EventRewardedVideoAdStarted() override { return m_rewardedStarted; }
    Event<>& EventRewardedVideoAdRewarded() override { return m_rewardedRewarded; }
    Event<>& EventRewardedVideoAdClicked() override { return m_rewardedClicked; }
    Event<>& EventRewardedVideoAdCanceled() override { return m_rewardedCanceled; }
    Event<>& EventRewardedVideoAdClosed() override { return m_rewardedClosed; }
    Event<>& EventInterstitialAdRequested() override { return m_interstitialRequested; }
    Event<>& EventInterstitialAdClicked() override { return m_interstitialClicked; }
    Event<>& EventInterstitialAdClosed() override { return m_interstitialClosed; }
    Event<>& EventInterstitialAdShowFailed() override { return m_interstitialShowFailed; }
    Event<>& EventBannerAdClicked() override { return m_bannerClicked; }

    bool IsSkipRewardedVideo() const override { return m_skipRewarded; }
    void SetIsSkipRewardedVideo(bool value) override { m_skipRewarded = value; }
    bool IsRewardedVideoAvailable() const override { return m_rewardedReady; }
    bool IsSkipInterstitial() const override { return m_skipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_skipInterstitial = value; }
    bool IsInterstitialAvailable() const override { return m_interstitialReady; }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override {
        placements.push_back(placement);
        if (m_skipRewarded) {
            if (onFinishedSuccess) onFinishedSuccess();
            if (onFinished) onFinished();
            if (onClosed) onClosed();
            return;
        }
        if (!m_rewardedReady) {
            if (onError) onError("-1");
            return;
        }
        m_rewardedStarted.Invoke();
        m_rewardedClosed.Invoke();  // closed without a reward
        m_rewardedCanceled.Invoke();
        if (onClosed) onClosed();
    }

    bool ShowInterstitial(const std::string& placement) override {
        placements.push_back(placement);
        if (m_skipInterstitial || m_cooldown || !m_interstitialReady) return false;
        m_interstitialRequested.Invoke();
        m_pendingInterstitialEnd = true;
        return true;
    }
    void FinishInterstitial() {
        if (std::exchange(m_pendingInterstitialEnd, false)) m_interstitialClosed.Invoke();
    }

    void DisplayBanner() override { bannerShown = true; }
    void HideBanner() override { bannerShown = false; }
    void ClearInterstitialTimer() override { m_cooldown = true; }
    void StopInterstitialCooldown() override { m_cooldown = false; }
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { consent = status; }

    void SetRewardedReady(bool ready) {
        m_rewardedReady = ready;
        m_availabilityChanged.Invoke(ready);
    }
    void SetInterstitialReady(bool ready) { m_interstitialReady = ready; }

    std::vector<std::string> placements;
    bool bannerShown = false;
    AnalyticsStatus consent = AnalyticsStatus::Enabled;

private:
    Event<bool> m_availabilityChanged;
    Event<> m_rewardedShowFailed, m_rewardedRequested, m_rewardedStarted, m_rewardedRewarded, m_rewardedClicked,
        m_rewardedCanceled, m_rewardedClosed, m_interstitialRequested, m_interstitialClicked, m_interstitialClosed,
        m_interstitialShowFailed, m_bannerClicked;
    bool m_skipRewarded = false, m_skipInterstitial = false, m_rewardedReady = false, m_interstitialReady = false;
    bool m_cooldown = false, m_pendingInterstitialEnd = false;
};

// A caller as the level-end states write it: show an interstitial and go on when it
// ends, or at once when none started.
class AfterLevelInterstitial {
public:
    explicit AfterLevelInterstitial(IAds& ads) : m_ads(ads) {}

    void Run(std::function<void()> next) {
        m_next = std::move(next);
        if (!m_ads.ShowInterstitial(AdPlacements::AfterLevelFailed)) {
            Continue();
            return;
        }
        m_closed = m_ads.EventInterstitialAdClosed().SubscribeScoped([this] { Continue(); });
        m_failed = m_ads.EventInterstitialAdShowFailed().SubscribeScoped([this] { Continue(); });
    }

private:
    void Continue() {
        m_closed.Dispose();
        m_failed.Dispose();
        if (auto next = std::exchange(m_next, nullptr)) next();
    }

    IAds& m_ads;
    std::function<void()> m_next;
    varno::engine::Subscription m_closed, m_failed;
};

}  // namespace

TEST(IAds, PlacementsAreTheSystemsStrings) {
    EXPECT_STREQ(AdPlacements::AfterResultScreen, "after_result_screen");
    EXPECT_STREQ(AdPlacements::AfterLevelFailed, "after_level_failed");
    EXPECT_STREQ(AdPlacements::LevelRevive, "level_revive");
    EXPECT_STREQ(AdPlacements::ResultScreenMultiCoins, "result_screen_multi_coins");
    EXPECT_STREQ(AdPlacements::NewShopItem, "new_shop_item");
    EXPECT_STREQ(AdPlacements::RandomShopItem, "random_shop_item");
    EXPECT_STREQ(AdPlacements::DebugMenu, "debug_menu");
}

TEST(IAds, RewardedRequestsAcceptEmptyCallbacks) {
    FakeAds fake;
    IAds& ads = fake;
    ads.TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, AdPlacements::DebugMenu);  // nothing ready
    fake.SetRewardedReady(true);
    ads.TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, AdPlacements::DebugMenu);  // shown, no reward

    // A success-only caller hears nothing when the video closes without a reward.
    int rewards = 0;
    ads.TryShowRewardedVideo(nullptr, nullptr, [&] { ++rewards; }, nullptr, AdPlacements::LevelRevive);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(fake.placements.back(), "level_revive");
}

TEST(IAds, SkipSwitchRunsSuccessFinishedClosedInOrderBeforeReturning) {
    FakeAds fake;
    IAds& ads = fake;
    ads.SetIsSkipRewardedVideo(true);
    EXPECT_TRUE(ads.IsSkipRewardedVideo());
    std::vector<std::string> calls;
    ads.TryShowRewardedVideo([&] { calls.push_back("closed"); }, [&] { calls.push_back("finished"); },
                             [&] { calls.push_back("success"); },
                             [&](const std::string& code) { calls.push_back("error " + code); },
                             AdPlacements::ResultScreenMultiCoins);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "finished", "closed"}));
}

TEST(IAds, RefusedRewardedRequestReportsMinusOne) {
    FakeAds fake;
    IAds& ads = fake;
    std::string code;
    ads.TryShowRewardedVideo(nullptr, nullptr, nullptr, [&](std::string c) { code = std::move(c); },
                             AdPlacements::NewShopItem);
    EXPECT_EQ(code, "-1");
}

TEST(IAds, InterstitialCallerGoesOnAtOnceOnFalseAndAfterTheCloseOnTrue) {
    FakeAds fake;
    IAds& ads = fake;
    AfterLevelInterstitial caller(ads);
    int continued = 0;

    fake.SetInterstitialReady(true);
    ads.ClearInterstitialTimer();  // cooldown running
    caller.Run([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads.EventInterstitialAdClosed().HasListeners());

    ads.StopInterstitialCooldown();
    caller.Run([&] { ++continued; });
    EXPECT_EQ(continued, 1);  // waiting for the end of the ad
    fake.FinishInterstitial();
    EXPECT_EQ(continued, 2);
    EXPECT_FALSE(ads.EventInterstitialAdClosed().HasListeners());
    EXPECT_FALSE(ads.EventInterstitialAdShowFailed().HasListeners());
}

TEST(IAds, EventsBannerAndConsentGoThroughTheContract) {
    FakeAds fake;
    IAds& ads = fake;
    std::vector<bool> availability;
    auto token = ads.EventRewardedVideoAvailabilityChanged().Subscribe([&](bool v) { availability.push_back(v); });
    fake.SetRewardedReady(true);
    fake.SetRewardedReady(false);
    ads.EventRewardedVideoAvailabilityChanged().Unsubscribe(token);
    fake.SetRewardedReady(true);
    EXPECT_EQ(availability, (std::vector<bool>{true, false}));

    ads.DisplayBanner();
    EXPECT_TRUE(fake.bannerShown);
    ads.HideBanner();
    EXPECT_FALSE(fake.bannerShown);
    ads.OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_EQ(fake.consent, AnalyticsStatus::Disabled);
}
