/*
 * Follows install, session, day, level and ad milestones across several simulated application
 * starts. UAWorld keeps one store for its whole life, and each Start makes a fresh controller on
 * it, so whatever carries over between starts went through storage. Time is a clock set to a fixed
 * local moment and moved by hand. The tests drive the controller through level calls, ad events
 * and pause and resume, then read the milestones from the journal. A controller must go before its
 * world, which is why tests declare it second.
 */
#include "analytics/ua/UAEventsController.h"
#include "ads/contract/AdsEvents.h"
#include "core/storage/Storage.h"
#include "tests/analytics/routing/AnalyticsWorld.h"
#include "tests/support/ads/FakeAds.h"

#include "engine/platform/ApplicationPause.h"
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono;

// The controller over the real routing, a store that outlives each "start", and a set clock.
struct UAWorld : AnalyticsWorld {
    FakeAds ads;
    Storage storage;
    UAWorld() {
        // Ready from the beginning, so Firebase sends at once and its lines fall beside
        // Appsflyer's.
        readiness.IsReady.SetValue(true);
        AllAdapters();
        container.Bind<IAds>().FromInstance(static_cast<IAds&>(ads));
        container.Bind<IStorage>().FromInstance(static_cast<IStorage&>(storage));
        container.Bind<IAnalytics>().FromInstance(static_cast<IAnalytics&>(aggregator));
        // Ten in the morning at +01:00; the tests count hours to local midnight from here.
        engine::WallClock::Set(*engine::ParseIso8601("2024-03-01T10:00:00+01:00"));
    }
    // The wall clock is static, so without this the set time would leak into the next test.
    ~UAWorld() { engine::WallClock::Reset(); }

    // One application start: a new controller, its Initialize and its start of a session.
    std::unique_ptr<UAEventsController> Start() {
        auto controller = std::make_unique<UAEventsController>();
        controller->Inject(container);
        controller->Initialize();
        // Cleared between the two calls, so the journal holds only what the start of the session
        // sends.
        journal.ClearLines();
        controller->Init();
        return controller;
    }
    // Milestones reach both Appsflyer and Firebase; reading one service lists each of them once.
    // The 10 cut off is the length of "Appsflyer " with its space.
    Lines Milestones() const {
        Lines lines;
        for (const std::string& line : Sent())
            if (line.rfind("Appsflyer ", 0) == 0) lines.push_back(line.substr(10));
        return lines;
    }
};

TEST(UAEvents, TheFirstStartSendsTheInstallThenTheFirstSessionAndDay) {
    UAWorld world;
    auto controller = world.Start();
    EXPECT_EQ(world.Sent(), (Lines{"AppMetrica bi_install", "Amplitude bi_install", "Appsflyer sessions_start_1",
                                   "Firebase sessions_start_1", "Appsflyer day_1_session", "Firebase day_1_session"}));
    EXPECT_EQ(world.Params(0)["appsflyer_device_id"], world.appsFlyer->GetAppsFlyerId());
    // The install event carries the device id and nothing else, not even the default parameters.
    EXPECT_EQ(world.Params(0).size(), 1u);
}

TEST(UAEvents, SessionMilestonesGoOnceAtOneThreeFiveAndTen) {
    UAWorld world;
    std::vector<Lines> perStart;
    // Index n holds start n + 1, so perStart[2] is the third start. The controller is a temporary
    // that lives to the end of the statement, so each one is gone before the next start.
    for (int start = 1; start <= 11; ++start) perStart.push_back(world.Start()->Data.m_sessionsCount == start
                                                                     ? world.Milestones()
                                                                     : Lines{"wrong count"});
    EXPECT_EQ(perStart[1], Lines{}) << "a second start on the same day";
    EXPECT_EQ(perStart[2], Lines{"sessions_start_3"});
    EXPECT_EQ(perStart[3], Lines{});
    EXPECT_EQ(perStart[4], Lines{"sessions_start_5"});
    EXPECT_EQ(perStart[9], Lines{"sessions_start_10"});
    EXPECT_EQ(perStart[10], Lines{});
}

TEST(UAEvents, ANewCalendarDaySendsItsSessionEventAndADayLaterResumeItsRetentionOnce) {
    UAWorld world;
    auto first = world.Start();
    // Destroyed first, so that only the second controller hears the pauses below.
    first.reset();
    engine::WallClock::Advance(hours(14));  // 00:00 local on the next day
    auto controller = world.Start();
    // The calendar day counts here, not a full 24 hours: from 10:00 to midnight is 14 hours, yet
    // the date has changed.
    EXPECT_EQ(world.Milestones(), Lines{"day_1_session"});

    world.journal.ClearLines();
    auto& pause = world.engine.Get<engine::ApplicationPause>();
    pause.SetPaused(true);
    pause.SetPaused(false);
    EXPECT_TRUE(world.Milestones().empty()) << "14 hours after the first launch";
    // 14 + 11 = 25 hours since the first launch, which is past a full day. Nothing is sent until a
    // resume.
    engine::WallClock::Advance(hours(11));
    pause.SetPaused(true);
    pause.SetPaused(false);
    // The second pause and resume must add nothing, as the retention event goes only once.
    pause.SetPaused(true);
    pause.SetPaused(false);
    EXPECT_EQ(world.Milestones(), Lines{"day_1_retention"});
    EXPECT_TRUE(world.Start()->Data.m_wasDay1Retention) << "stored";
}

TEST(UAEvents, LevelAndWatchedAdMilestonesCatchUpInOrderAndGoOnce) {
    UAWorld world;
    auto controller = world.Start();
    world.journal.ClearLines();
    // Jumping straight to level 10 passes 1, 3 and 7 together, so all three go out in ascending
    // order; the repeated call sends none of them again.
    controller->OnLevelComplete(10);
    controller->OnLevelComplete(10);
    EXPECT_EQ(world.Milestones(), (Lines{"level_1_finished", "level_3_finished", "level_7_finished"}));

    world.journal.ClearLines();
    // Nine closed interstitials stay one short of the milestone at ten.
    for (int i = 0; i < 9; ++i) world.ads.EventInterstitialAdClosed().Invoke();
    EXPECT_TRUE(world.Milestones().empty());
    world.ads.EventRewardedVideoAdRewarded().Invoke();
    world.ads.EventInterstitialAdClosed().Invoke();
    EXPECT_EQ(world.Milestones(), Lines{"ad_performed_inter_10"});
    // Interstitials and rewarded videos share one count: 9 + 1 + 1 = 11, read back by a new
    // controller.
    EXPECT_EQ(world.Start()->Data.m_watchedAdsCount, 11) << "stored";
}

TEST(UAEvents, EveryEventAskingForDefaultsCarriesTheSessionCount) {
    UAWorld world;
    auto controller = world.Start();
    // Reset explicitly, because plain assignment would start the new controller while the old one
    // was still alive.
    controller.reset();
    controller = world.Start();
    world.journal.ClearLines();
    world.aggregator.CustomEvent("game_start_level", nullptr, AnalyticsType::Default, true);
    // Sent straight through the aggregator, not the controller, so the count comes from the
    // registered filler. This is the second start, hence 2.
    EXPECT_EQ(world.Params(0)["session_id"], 2);

    // Gone, its filler is gone from the list too.
    controller->Dispose();
    world.journal.ClearLines();
    world.aggregator.CustomEvent("game_start_level", nullptr, AnalyticsType::Default, true);
    EXPECT_FALSE(world.Params(0).contains("session_id"));
}

}  // namespace
}  // namespace varno::testing
