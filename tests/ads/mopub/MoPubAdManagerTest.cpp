/*
 * Runs the mediation manager against a simulated ad service and clock, checking which requests,
 * callbacks and analytics events come out. Most tests build a MediationWorld, adjust its settings,
 * keys or preferences, start the SDK and then advance simulated time in 0.05 s frames. What the
 * manager did is read back from the service's request counts, from an AdsJournal of what callers
 * heard, from the captured log and from the recorded analytics. Timing matters throughout:
 * interstitial requests are spaced 10 s apart, so the run lengths are chosen to fall just before
 * or after such a limit.
 */
#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubImpressionData.h"
#include "ads/mopub/MoPubTestManager.h"

#include "engine/debug/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/web/WebClient.h"
#include "tests/ads/mopub/MediationWorld.h"
#include "tests/engine/web/LocalServer.h"
#include "tests/support/ads/AdsJournal.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Kind = SimulatedMediationService::AdKind;

// Reads one parameter from the most recent event of that name, as text. A missing event and a
// missing parameter give two different marker strings, so a failed comparison shows which of the
// two happened.
std::string Param(const RecordingAnalytics& analytics, const char* event, const char* name) {
    const auto* sent = analytics.Last(event);
    if (!sent) return "<no event>";
    for (const auto& [key, value] : sent->parameters)
        if (key == name) return ToString(value);
    return "<absent>";
}

// The network list is checked by position: index 1 must carry the AppLovin key and index 6 the
// Mintegral one, so reordering the manager's list breaks this test even if the contents stay the
// same.
TEST(MoPubAdManager, StartsTheSdkWithItsNetworksAndKeepsEveryKindRequested) {
    MediationWorld world;
    // These keys are written after the world has built and initialized its manager, so the test
    // also requires that the configuration is read when the SDK starts and not captured as it was
    // at construction.
    world.config.m_keys.ApplovinSdkKey = CrossPlatformKey("applovin-key");
    world.config.m_keys.MintegralAppKey = CrossPlatformKey("mtg-key");
    EXPECT_FALSE(world.manager->IsRewardedVideoAvailable()) << "nothing is ready before the SDK starts";
    world.Start();

    const SdkConfiguration& start = world.service->StartConfiguration();
    EXPECT_EQ(start.adUnitId, "reward-unit");
    EXPECT_EQ(start.logLevel, SdkLogLevel::None);
    ASSERT_EQ(start.mediatedNetworks.size(), 12u);
    EXPECT_EQ(start.mediatedNetworks[1].configuration.at("sdk_key"), "applovin-key");
    EXPECT_EQ(start.mediatedNetworks[6].adapterConfigurationClassName,
              "com.mopub.mobileads.MintegralAdapterConfiguration");
    EXPECT_EQ(start.mediatedNetworks[6].configuration.at("appKey"), "mtg-key");

    // Start runs 0.5 s, which covers 0.1 s of SDK start plus 0.1 s of loading, so the first
    // rewarded video and interstitial are ready by now without a request from the test.
    EXPECT_TRUE(world.manager->IsRewardedVideoAvailable());
    EXPECT_TRUE(world.manager->IsInterstitialAvailable());
    EXPECT_EQ(world.service->BannerRequests(), 1);
}

// A stored preference must win over the configured key in three places: the SDK's start
// configuration, the loaded video and the video that is shown. If one of them still used the
// configured key, the show would look for a unit that was never loaded.
TEST(MoPubAdManager, TheDebugRewardKeyIsTheRewardedUnitEverywhere) {
    MediationWorld world;
    // Set after the manager's Initialize but before the SDK starts, so the override has to be
    // looked up at start time or later.
    engine::PlayerPrefs::SetString(MoPubAdManager::TestRewardKey, "debug-reward");
    world.Start();
    EXPECT_EQ(world.service->StartConfiguration().adUnitId, "debug-reward");
    EXPECT_TRUE(world.service->HasRewardedVideo("debug-reward"));
    EXPECT_FALSE(world.service->HasRewardedVideo("reward-unit"));
    // The four null arguments are callbacks; a caller may leave them out and the video still
    // starts.
    world.manager->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "level_revive");
    ASSERT_TRUE(world.service->Showing());
    EXPECT_EQ(world.service->Showing()->adUnit, "debug-reward");
}

// The debug screen's choice reaches every ad kind through the three preferences.
TEST(MoPubAdManager, TheDebugScreensMediationOverridesTheAdUnits) {
    // No SDK start is needed for the first half: the ad unit getters answer from preferences and
    // configuration alone.
    MediationWorld world;
    // An entry holds its label, then the banner, interstitial and rewarded units, in that order.
    // The entry with empty units stands for the configured keys.
    MoPubTestManager screen(*world.manager, {{"Default", "", "", ""}, {"Test", "b-test", "i-test", "r-test"}});
    EXPECT_EQ(screen.Options(), (std::vector<std::string>{"Default", "Test"}));
    // With two entries the valid indexes are 0 and 1, so 2 is refused with false.
    EXPECT_FALSE(screen.Choose(2));
    ASSERT_TRUE(screen.Choose(1));
    EXPECT_EQ(world.manager->BannerAdUnit(), "b-test");
    EXPECT_EQ(world.manager->InterstitialAdUnit(), "i-test");
    EXPECT_EQ(world.manager->RewardedAdUnit(), "r-test");
    // Going back to entry 0 must undo the earlier choice: the stored r-test gives way to an empty
    // value, and an empty value counts as no override.
    ASSERT_TRUE(screen.Choose(0));
    EXPECT_EQ(world.manager->RewardedAdUnit(), "reward-unit") << "an empty override leaves the configured key";

    world.Start();
    screen.ShowInterstitial();
    EXPECT_EQ(Param(world.analytics, "ad_interstitial_start", "placement"), "debug_menu");
}

// A consent choice may arrive before the SDK can take it. The manager has to remember it and apply
// it once the start is reported, because neither the early call nor InitializeMoPub itself may
// touch consent.
TEST(MoPubAdManager, ConsentIsAppliedAndLoggedOnlyOnceTheSdkRuns) {
    LogCapture log;
    MediationWorld world;
    world.manager->OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_FALSE(log.Contains("consent")) << "before the SDK runs";
    world.manager->InitializeMoPub();
    EXPECT_FALSE(log.Contains("consent")) << "the SDK has not reported its start yet";
    // The simulated start takes 0.1 s, so 0.3 s is enough for the remembered Disabled choice to be
    // applied, exactly once.
    world.engine.RunSeconds(0.3);
    EXPECT_EQ(log.Count(LogLevel::Info, "[MOPUB] revoke consent"), 1);
    EXPECT_FALSE(world.service->HasConsent());

    // Awaiting counts as enabled, so it grants consent just as Enabled would. With the SDK running
    // it takes effect within the call. The log text is matched letter for letter, including its
    // spelling.
    world.manager->OnShareAdsDataValueSet(AnalyticsStatus::Awaiting);
    EXPECT_EQ(log.Count(LogLevel::Info, "[MOPUB] grand consent"), 1);
    EXPECT_TRUE(world.service->HasConsent());
}

// The clock explains the run lengths. The first request goes out about 0.1 s after the start, so
// the next is due at about 10.1 s. The runs add up to 0.5 + 2 + 1 + 6.5 = 10.0 s, where the count
// must still be 1, and another 0.5 s brings it to 2.
TEST(MoPubAdManager, InterstitialRequestsAreSpacedFromTheLastOne) {
    MediationWorld world;
    world.Start();  // the first request goes out at once (no earlier one)
    ASSERT_EQ(world.service->Requests(Kind::Interstitial), 1);
    world.engine.RunSeconds(2);
    // Two overlapping calls are not merged: each waits out the rest of the 10 s.
    ASSERT_TRUE(world.manager->ShowInterstitial("after_result_screen"));
    // Closing happens at about 2.5 s, well inside the 10 s, so the load it triggers has to be held
    // back.
    world.service->CloseAd();  // its dismissal loads the next one
    world.engine.RunSeconds(1);
    EXPECT_EQ(world.service->Requests(Kind::Interstitial), 1);
    world.engine.RunSeconds(6.5);  // about 10 s after the first request
    EXPECT_EQ(world.service->Requests(Kind::Interstitial), 1);
    world.engine.RunSeconds(0.5);
    EXPECT_EQ(world.service->Requests(Kind::Interstitial), 2);
    EXPECT_FALSE(world.manager->IsBannerLoaded()) << "a new interstitial request unloads the banner";
}

// The same failure callback has two meanings, told apart by whether an interstitial is ready. With
// one ready, the failure is taken to concern showing it, so it is reported to analytics and
// followed by a new load.
TEST(MoPubAdManager, AFailureWhileAnOlderInterstitialIsReadyIsAShowFailure) {
    MediationWorld world;
    world.Start();
    ASSERT_TRUE(world.manager->IsInterstitialAvailable());
    AdsJournal journal(*world.manager);
    // The callback is raised directly instead of through the service, so the loaded interstitial
    // stays ready while the failure arrives.
    world.service->Callbacks()->OnInterstitialFailedEvent.Invoke("inter-unit", "NETWORK_TIMEOUT");
    EXPECT_EQ(Param(world.analytics, "ad_interstitial_fail", "fail_reason"), "NETWORK_TIMEOUT");
    EXPECT_EQ(journal.Count("interstitial-show-failed"), 1);
    // From 0.5 s this runs to about 11 s, past the 10.1 s at which spacing allows the second
    // request. The reload counter must stay at 0, since that belongs to load failures.
    world.engine.RunSeconds(10.5);
    EXPECT_EQ(world.service->Requests(Kind::Interstitial), 2) << "a new load, not the reload timer";
    EXPECT_EQ(world.manager->InterstitialReloadAttempts(), 0);
}

// The counterpart of the previous test: nothing is ready, so listeners still hear a show failure
// and can go on, but analytics gets no failure event and the reload timer takes over.
TEST(MoPubAdManager, AFailureWithNothingReadyLetsWaitersGoOnAndReloads) {
    SimulatedMediationSettings none = QuickAds();
    // A fill rate of 0 makes the first load fail; raising it to 1 later lets the retry succeed.
    none.fillRate = 0;
    MediationWorld world(none);
    AdsJournal journal(*world.manager);
    world.Start();  // the first load fails
    EXPECT_EQ(journal.Count("interstitial-show-failed"), 1);
    EXPECT_EQ(world.analytics.Count("ad_interstitial_fail"), 0) << "a load failure is not a show failure";
    world.service->Settings().fillRate = 1;
    // The load fails at about 0.2 s and its timer fires at about 5.2 s, so by 6 s one attempt is
    // counted. The request itself has to wait until about 10.1 s, because the spacing applies to
    // reloads too.
    world.engine.RunSeconds(5.5);  // the reload fires after 5 s...
    EXPECT_EQ(world.manager->InterstitialReloadAttempts(), 1);
    EXPECT_EQ(world.service->Requests(Kind::Interstitial), 1) << "...and its request waits out the 10 s spacing";
    world.engine.RunSeconds(5);
    EXPECT_TRUE(world.manager->IsInterstitialAvailable());
    EXPECT_EQ(world.manager->InterstitialReloadAttempts(), 0) << "a load resets the count";
}

// A failed show uses up the video: the caller gets its error, availability drops once, and a
// replacement is requested at once.
TEST(MoPubAdManager, AVideoThatFailsToPlayTellsTheCallerAndRequestsANewOne) {
    SimulatedMediationSettings failing = QuickAds();
    failing.showFailureRate = 1;
    MediationWorld world(failing);
    world.Start();
    // Taken before the show, so the check below measures the one request caused by the failure,
    // whatever the start needed.
    const int requests = world.service->Requests(Kind::RewardedVideo);
    AdsJournal journal(*world.manager);
    journal.Request("new_shop_item");
    world.engine.RunFrames(2);
    EXPECT_EQ(journal.Count("onError(simulated show failure)"), 1);
    EXPECT_EQ(world.service->Requests(Kind::RewardedVideo), requests + 1);
    EXPECT_EQ(journal.Count("availability(false)"), 1);
}

// Real networks differ in the order of the two callbacks; the caller is paid once either way.
TEST(MoPubAdManager, RewardAfterCloseIsPaidOnceAfterTheCancel) {
    SimulatedMediationSettings late = QuickAds();
    late.rewardAfterClose = true;
    MediationWorld world(late);
    world.Start();
    AdsJournal journal(*world.manager);
    journal.Request("result_screen_multi_coins");
    // Long enough for the 0.5 s video, its close and the late reward.
    world.engine.RunSeconds(1.5);
    // Availability changes are dropped because they depend on when the next video loads; what
    // matters here is the order of the other calls.
    std::vector<std::string> heard;
    for (const auto& line : journal.lines)
        if (line != "availability(false)" && line != "availability(true)") heard.push_back(line);
    EXPECT_EQ(heard, (std::vector<std::string>{"requested", "started", "onClosed", "closed", "canceled", "onFinished",
                                               "onSuccess", "rewarded"}));
    EXPECT_EQ(world.analytics.Count("ad_rewarded_show"), 1);
}

// Two events come from an impression: a general one, and a Firebase one with revenue that needs a
// readable record. The first is sent without the default parameters.
TEST(MoPubAdManager, ImpressionsReportRevenueWhenTheirRecordReads) {
    LogCapture log;
    MediationWorld world;
    world.Start();
    world.manager->TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, "level_revive");
    world.engine.RunFrames(2);
    ASSERT_EQ(world.analytics.Count("ad_impression_show_mopub"), 1);
    EXPECT_FALSE(world.analytics.Last("ad_impression_show_mopub")->trackDefaultParams);
    ASSERT_EQ(world.analytics.Count("mopub_ad_impression"), 1);
    EXPECT_EQ(world.analytics.Last("mopub_ad_impression")->type, AnalyticsType::Firebase);
    EXPECT_EQ(Param(world.analytics, "mopub_ad_impression", "currency"), "USD");
    EXPECT_EQ(Param(world.analytics, "mopub_ad_impression", "value"), "0.0015");

    auto& impressions = world.service->Callbacks()->OnImpressionTrackedEvent;
    // Records are now fed in by hand, one empty and one that is not JSON. Between them they add a
    // single general event (1 + 1 = 2) and no revenue event, and each leaves its own warning.
    impressions.Invoke("reward-unit", ImpressionData{"reward-unit", ""});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "impressionData.JsonRepresentation is empty!"));
    impressions.Invoke("reward-unit", ImpressionData{"reward-unit", "{not json"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "moPubImpressionData is NULL! impressionData.JsonRepresentation=[{not json]"));
    EXPECT_EQ(world.analytics.Count("ad_impression_show_mopub"), 2);
    EXPECT_EQ(world.analytics.Count("mopub_ad_impression"), 1);
}

TEST(MoPubImpressionData, TextFormListsEveryField) {
    // The text names four fields and leaves the others out. Absent strings print as nothing after
    // their equals sign, and the order in the text is fixed by the type, not by the JSON.
    const auto data = MoPubImpressionData::FromJson(R"({"id":"i1","adgroup_priority":3,"publisher_revenue":0.5,"precision":"exact"})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ToString(),
              "[MoPubImpressionData id=i1 adunit_id= adunit_name= adunit_format= adgroup_id= adgroup_name= "
              "adgroup_type= currency= country= app_version= adgroup_priority=3 publisher_revenue=0.5 network_name= "
              "network_placement_id= precision=exact]");
}

// Offline, requests wait for the network in 10 s steps; the probe's address is a setting and
// without one the network counts as reachable.
TEST(MoPubAdManager, RequestsWaitForTheNetwork) {
    web_test::LocalServer server;
    struct Case {
        const char* name;
        std::string url;
        bool requested;
    } cases[] = {
        {"no address", "", true},
        {"probe answers", server.Url("/hello"), true},
        {"probe fails", server.Url("/missing"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediationWorld world(QuickAds(), c.url);
        // Set before the SDK starts, so that even the first request meets an unreachable network
        // and the outcome depends on the probe address.
        world.engine.Get<engine::WebClient>().SetReachability(engine::NetworkReachability::NotReachable);
        world.manager->InitializeMoPub();
        // Simulated time runs on only while no probe is in flight, so each probe's real answer
        // counts; 35 s cover the first probe and three retries.
        auto& web = world.engine.Get<engine::WebClient>();
        // A limit in real time, because the probe is a real web request: the loop stops at the
        // first interstitial request, at 35 simulated seconds or after 10 real seconds, whichever
        // comes first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (world.service->Requests(Kind::Interstitial) == 0 && world.engine.Time().realtimeSinceStartup < 35 &&
               std::chrono::steady_clock::now() < deadline) {
            if (web.InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else world.engine.Tick();
            world.engine.Tick();
        }
        EXPECT_EQ(world.service->Requests(Kind::Interstitial) > 0, c.requested);
    }
}

// Destroys the manager while a probe is in flight and a spaced request depends on it. The answer
// and any retry must then find nobody to call, or they would touch a deleted object.
TEST(MoPubAdManager, ADestroyedManagerHearsNoLateAnswerOrTimer) {
    web_test::LocalServer server;
    MediationWorld world(QuickAds(), server.Url("/slow"));
    world.Start();
    // Switched off only after the start, so the first interstitial is already loaded and can be
    // shown without waiting for the held probe.
    world.engine.Get<engine::WebClient>().SetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(world.manager->ShowInterstitial("after_result_screen"));
    world.service->CloseAd();
    world.engine.RunSeconds(11);  // the spaced request is now waiting for the probe
    world.manager.reset();
    // The server now answers, and the loop below keeps ticking until the probe has finished, so
    // its answer arrives after the manager is gone.
    server.OpenGate();
    world.engine.RunUntil([&] { return world.engine.Get<engine::WebClient>().InFlight() == 0; }, 100000);
    // Thirty seconds cover several of the 10 s retry steps, so a timer left behind would fire
    // here.
    EXPECT_NO_FATAL_FAILURE(world.engine.RunSeconds(30));
}

}  // namespace
}  // namespace varno::testing
