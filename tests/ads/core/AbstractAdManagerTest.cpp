/*
 * Drives the shared ad manager logic through a scripted subclass, with simulated time, captured
 * logs and recorded analytics in place of a real SDK. A test sets readiness by hand, makes a
 * request, and then raises the SDK's notifications itself in the order it wants to examine. The
 * results are read from load and show counters, log text, analytics parameters and, for callbacks,
 * the lines of an AdsJournal. Waits pass only when a test runs the engine forward.
 */
#include "ads/core/AbstractAdManager.h"
#include "ads/core/CrossPlatformKey.h"
#include "engine/platform/Application.h"

#include "engine/debug/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ads/AdsJournal.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <memory>

namespace varno {
namespace {

using testing::AdsJournal;
using testing::RecordingAnalytics;

// The SDK side played by the test: readiness is set by hand, loads and shows are counted,
// and the notification entry points are open to it.
class ScriptedAdManager final : public AbstractAdManager {
public:
    using AbstractAdManager::AbstractAdManager;
    using AbstractAdManager::ShowInterstitial;
    std::string AdSystemName() const override { return "Scripted"; }
    void HideBanner() override {}

    // Both kinds start out ready, so a test only has to switch off what it wants refused.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // Counted from the manager's creation and never reset, so expectations within a test are
    // running totals.
    int interstitialLoads = 0, bannerLoads = 0, bannerShows = 0, rewardedShows = 0, interstitialShows = 0;

    using AbstractAdManager::BannerAdLoadedEvent;
    using AbstractAdManager::InterstitialAdClosedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdReadyEvent;
    using AbstractAdManager::InterstitialAdShowFailedEvent;
    using AbstractAdManager::RewardedVideoAdClosedEvent;
    using AbstractAdManager::RewardedVideoAdOpenedEvent;
    using AbstractAdManager::RewardedVideoAdRewardedEvent;
    using AbstractAdManager::RewardedVideoAdShowFailedEvent;

protected:
    void ShowRewardedVideo() override {
        AbstractAdManager::ShowRewardedVideo();
        ++rewardedShows;
    }
    // Declaring this overload would hide the base's one that takes a placement; the
    // using-declaration at the top of the class keeps that one callable from the tests.
    void ShowInterstitial() override {
        AbstractAdManager::ShowInterstitial();
        ++interstitialShows;
    }
    void ShowBanner() override { ++bannerShows; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void LoadBanner() override { ++bannerLoads; }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void OnInitialize() override {}
};

// The manager is declared last and so destroyed first, while the engine, config and analytics it
// was built with still exist. It sits behind a pointer so that a test can destroy it earlier.
class AdManagerCore : public ::testing::Test {
protected:
    engine::Engine m_engine{std::make_unique<engine::SimulatedClock>(0.1)};
    engine::LogCapture m_log;
    AbstractAdConfig m_config;
    RecordingAnalytics m_analytics;
    std::unique_ptr<ScriptedAdManager> m_ads = std::make_unique<ScriptedAdManager>(m_config, m_analytics);

    ScriptedAdManager& Ads() { return *m_ads; }
    // Looks at the latest event of that name. The bracketed answers tell a missing event from a
    // missing parameter in a failed comparison.
    std::string Param(const char* event, const char* name) {
        const auto* sent = m_analytics.Last(event);
        if (!sent) return "<no event>";
        for (const auto& [key, value] : sent->parameters)
            if (key == name) return ToString(value);
        return "<absent>";
    }
};

// The ad is made unready and the cooldown started together, so two reasons to refuse apply at
// once. Only the cooldown may show up in the log, and no failure event may be sent.
TEST_F(AdManagerCore, CooldownRefusesBeforeReadinessIsAsked) {
    Ads().interstitialReady = false;
    // This call starts the wait: the attempt right after it is refused for cooldown.
    Ads().ClearInterstitialTimer();
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen"));
    EXPECT_TRUE(m_log.Contains("Interstitial Cooldown"));
    EXPECT_FALSE(m_log.Contains("!IsInterstitialReady()"));
    EXPECT_EQ(m_analytics.Count("ad_interstitial_fail"), 0);

    Ads().interstitialReady = true;
    m_engine.RunSeconds(29.5);
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen")) << "30 s by default";
    // 29.5 + 0.7 = 30.2 seconds, just past the default 30. The refused attempt in between must not
    // have restarted the wait, or this one would fail too.
    m_engine.RunSeconds(0.7);
    EXPECT_TRUE(Ads().ShowInterstitial("after_result_screen"));
    EXPECT_EQ(Param("ad_interstitial_start", "placement"), "after_result_screen");
}

TEST_F(AdManagerCore, EveryAdCloseAndLevelLoadRestartsTheCooldown) {
    AdsJournal journal(Ads());
    // A new manager has no cooldown running, so the first request goes through without waiting.
    ASSERT_TRUE(Ads().ShowInterstitial("after_result_screen"));
    Ads().InterstitialAdClosedEvent();
    EXPECT_EQ(Param("ad_interstitial_show", "placement"), "after_result_screen");
    EXPECT_EQ(Ads().interstitialLoads, 1) << "the next one is loaded";
    EXPECT_FALSE(Ads().ShowInterstitial("after_level_failed"));

    // Ends the wait left by the interstitial, so the next refusal can only come from the rewarded
    // video's close.
    Ads().StopInterstitialCooldown();
    Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "level_revive");
    Ads().RewardedVideoAdOpenedEvent();
    Ads().RewardedVideoAdClosedEvent();
    EXPECT_FALSE(Ads().ShowInterstitial("after_level_failed")) << "a rewarded close starts it too";
    // One line for each of the two refused attempts above.
    EXPECT_EQ(m_log.Count(engine::LogLevel::Info, "Interstitial Cooldown"), 2);
}

// With no_ads set, a ready interstitial is refused without any event, while an unready one still
// reports its failure. Readiness is therefore judged before the switch.
TEST_F(AdManagerCore, NoAdsSwitchRefusesSilentlyOnlyWhenSomethingIsReady) {
    engine::PlayerPrefs::SetInt("no_ads", 1);
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen"));
    EXPECT_TRUE(m_analytics.events.empty());
    EXPECT_EQ(Ads().interstitialShows, 0);

    Ads().interstitialReady = false;
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen"));
    EXPECT_EQ(Param("ad_interstitial_fail", "fail_reason"), "Interstitial is not ready");
    EXPECT_TRUE(m_log.Contains("!IsInterstitialReady()"));

    // Banners load instead of showing; rewarded videos are not affected.
    Ads().BannerAdLoadedEvent();
    // A loaded banner would normally be shown by this call, so a load in its place shows the
    // switch at work.
    Ads().DisplayBanner();
    EXPECT_EQ(Ads().bannerShows, 0);
    EXPECT_EQ(Ads().bannerLoads, 1);
    Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "level_revive");
    EXPECT_EQ(Ads().rewardedShows, 1);
}

TEST_F(AdManagerCore, BannerLoadsUntilOneHasLoadedThenShows) {
    // Nothing has loaded yet, so the request to display turns into a load; only the loaded
    // notification lets the second request show.
    Ads().DisplayBanner();
    EXPECT_EQ(Ads().bannerLoads, 1);
    EXPECT_EQ(Ads().bannerShows, 0);
    Ads().BannerAdLoadedEvent();
    Ads().DisplayBanner();
    EXPECT_EQ(Ads().bannerShows, 1);
}

// The SDK reports reward and close in either order; the caller is paid once either way.
TEST_F(AdManagerCore, RewardIsPaidOnceInEitherOrder) {
    // With the reward first, onSuccess waits until after the close. With the close first, the
    // request is reported as canceled, yet the late reward still brings onFinished and onSuccess.
    // In both orders onSuccess appears once.
    struct Case {
        bool rewardFirst;
        std::vector<std::string> expected;
    } cases[] = {
        {true,
         {"requested", "started", "onFinished", "onClosed", "closed", "onSuccess", "rewarded"}},
        {false,
         {"requested", "started", "onClosed", "closed", "canceled", "onFinished", "onSuccess", "rewarded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewardFirst ? "reward before close" : "reward after close");
        // Both cases share one manager and one recorder; without clearing, the counts below would
        // include the first case's events.
        m_analytics.events.clear();
        AdsJournal journal(Ads());
        journal.Request("result_screen_multi_coins");
        Ads().RewardedVideoAdOpenedEvent();
        if (c.rewardFirst) {
            Ads().RewardedVideoAdRewardedEvent();
            Ads().RewardedVideoAdClosedEvent();
        } else {
            Ads().RewardedVideoAdClosedEvent();
            Ads().RewardedVideoAdRewardedEvent();
        }
        EXPECT_EQ(journal.lines, c.expected);
        EXPECT_EQ(m_analytics.Count("ad_rewarded_show"), 1);
        // A close that arrives before the reward counts as a cancel, even though the reward
        // follows.
        EXPECT_EQ(m_analytics.Count("ad_rewarded_cancel"), c.rewardFirst ? 0 : 1);
        EXPECT_EQ(Param("ad_rewarded_show", "placement"), "result_screen_multi_coins");
    }
}

// One request is accepted and left open while a second is refused. The refusal must answer only
// the second caller and leave the first one's stored callbacks and placement in place.
TEST_F(AdManagerCore, RefusedAndFailedRewardedRequestsReportTheirReason) {
    AdsJournal journal(Ads());
    journal.Request("new_shop_item");  // stored callbacks of this request
    Ads().rewardedReady = false;
    AdsJournal refused(Ads());
    refused.Request("random_shop_item");
    // The refused caller hears an error at once and nothing else.
    EXPECT_EQ(refused.lines, (std::vector<std::string>{"onError(-1)"}));
    EXPECT_EQ(Param("ad_rewarded_fail", "fail_reason"), "RewardedVideo is not ready");
    EXPECT_EQ(Param("ad_rewarded_fail", "placement"), "random_shop_item");

    // The SDK then fails to play the first one: its own error callback hears the SDK's text.
    Ads().RewardedVideoAdShowFailedEvent("video broke");
    EXPECT_EQ(Param("ad_rewarded_fail", "fail_reason"), "video broke");
    // Back to the first request's placement, which shows that the refused one did not replace it.
    EXPECT_EQ(Param("ad_rewarded_fail", "placement"), "new_shop_item");
    EXPECT_EQ(journal.Count("onError(video broke)"), 1);
    EXPECT_EQ(journal.Count("show-failed"), 1);

    // Without a placement the parameter is left out.
    Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "");
    // Rewarded videos are still unready, so the request above was refused as well and sent a new
    // failure event for Param to read.
    EXPECT_EQ(Param("ad_rewarded_fail", "placement"), "<absent>");
}

TEST_F(AdManagerCore, SkipSwitchSucceedsFinishesAndClosesWithoutAnAd) {
    // Unready on purpose: the callbacks still arrive, so the skip switch does not depend on an ad
    // being available.
    Ads().rewardedReady = false;
    Ads().SetIsSkipRewardedVideo(true);
    AdsJournal journal(Ads());
    journal.Request("level_revive");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"onSuccess", "onFinished", "onClosed"}));
    EXPECT_TRUE(m_analytics.events.empty());

    Ads().SetIsSkipInterstitial(true);
    // Starts the cooldown, so a check made in the other order would leave its line in the log.
    Ads().ClearInterstitialTimer();
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen"));
    EXPECT_FALSE(m_log.Contains("Interstitial Cooldown")) << "the skip switch is asked first";
}

// Each failure up to the bound schedules one retry, and the engine is run just long enough for it
// to happen before the next failure. With a bound of 100, failures 1 to 100 each bring a load, and
// the 101st only logs the warning.
TEST_F(AdManagerCore, LoadFailuresRetryUntilTheBoundAndResetOnALoad) {
    m_config.m_interstitialReloadMaxAttempts = 100;
    for (int failure = 1; failure <= 101; ++failure) {
        Ads().InterstitialAdLoadFailedEvent();
        m_engine.RunSeconds(5.05);
    }
    EXPECT_EQ(Ads().interstitialLoads, 100) << "100 retries after the first failure";
    EXPECT_EQ(m_log.Count(engine::LogLevel::Warning, "Max interstitial reload attempts reached"), 1);
    // About four times the wait used in the loop, so a retry that had been scheduled after all
    // would show up in the count.
    m_engine.RunSeconds(20);
    EXPECT_EQ(Ads().interstitialLoads, 100) << "the 101st failure schedules nothing";

    // A successful load starts the count afresh, so the next failure is retried again and the
    // total reaches 101.
    Ads().InterstitialAdReadyEvent();
    Ads().InterstitialAdLoadFailedEvent();
    m_engine.RunSeconds(5.05);
    EXPECT_EQ(Ads().interstitialLoads, 101);
}

// The event carries the SDK's own text with the placement of the request that failed, and a single
// new load follows.
TEST_F(AdManagerCore, ShowFailureReportsTheSdkTextAndLoadsAgain) {
    AdsJournal journal(Ads());
    ASSERT_TRUE(Ads().ShowInterstitial("after_level_failed"));
    Ads().InterstitialAdShowFailedEvent("expired");
    EXPECT_EQ(Param("ad_interstitial_fail", "fail_reason"), "expired");
    EXPECT_EQ(Param("ad_interstitial_fail", "placement"), "after_level_failed");
    EXPECT_EQ(journal.Count("interstitial-show-failed"), 1);
    EXPECT_EQ(Ads().interstitialLoads, 1);
}

// Leaves a cooldown and a reload retry pending when the manager goes away. Running 40 seconds
// passes the due time of both, so a callback still tied to the destroyed object would run here.
TEST_F(AdManagerCore, TimersOfADestroyedManagerNeverFire) {
    Ads().ClearInterstitialTimer();
    Ads().InterstitialAdLoadFailedEvent();
    m_ads.reset();
    EXPECT_NO_FATAL_FAILURE(m_engine.RunSeconds(40));
}

TEST(CrossPlatformKey, GivesTheRunningPlatformsKey) {
    const CrossPlatformKey key("android-1", "ios-1");
    // The platform is global to the process, so it is put back at the end for the tests that
    // follow. The checks are EXPECT rather than ASSERT, so a failed one does not skip that step.
    const auto before = engine::Application::Platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(key.GetKey(), "ios-1");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(key.GetKey(), "android-1");
    engine::Application::SetPlatform(before);
}

}  // namespace
}  // namespace varno
