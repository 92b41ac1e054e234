// The Firebase start-up: the order of its steps, the A/B segment, and what each failure
// leaves behind.
#include "FirebaseWorld.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "engine/debug/Log.h"
#include "engine/scene/ObjectLifetime.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Holding the engine in the fixture means it exists before a test body builds its FirebaseStart
// and outlives everything local to that body, including the container and the SDK script. One
// frame is 0.05 s.
struct FirebaseManagerTest : ::testing::Test {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
};

// The call list is compared as a whole, so an extra, missing or moved step fails. The app must
// come before the settings made on it, and the fetch before its activation, because the group is
// read from the activated values.
TEST_F(FirebaseManagerTest, StartsStepByStepAndSendsOneAbSegmentForTheRemoteGroup) {
    FirebaseStart start;
    // The SDK's answers are scripted before the manager is obtained, so the start-up cannot run
    // ahead of them.
    start.sdk->values = {{"group_id", "B"}};
    FirebaseManager& manager = start.Manager();
    EXPECT_EQ(FirebaseManager::Instance(), &manager);
    EXPECT_EQ(manager.GroupID(), "") << "nothing before the SDK is ready";
    // Waits on the fetch-tried flag, the last state the start reaches, for at most 50 frames or
    // 2.5 simulated seconds.
    ASSERT_TRUE(engine.RunUntil([&] { return manager.IsFetchTried().Value(); }, 50));

    EXPECT_EQ(start.sdk->calls, (std::vector<std::string>{"dependencies", "app", "log level error", "crashlytics on",
                                                           "token refreshed", "fetch uncached", "activate"}));
    EXPECT_TRUE(manager.IsReady().Value());
    EXPECT_TRUE(manager.IsFetched().Value());
    ASSERT_NE(manager.App(), nullptr);
    EXPECT_EQ(manager.GroupID(), "B");
    ASSERT_EQ(start.analytics.Count("ab_segment"), 1);
    const SentEvent& segment = *start.analytics.Last("ab_segment");
    EXPECT_EQ(segment.type, AnalyticsType::Default);
    EXPECT_FALSE(segment.trackDefaultParams) << "no secs_in_game and the other defaults";
    EXPECT_EQ(segment.parameters, (AnalyticsParameters{{"segment_name", std::string("B")}}));
}

// Comparing addresses proves there is one flag and not two kept in step. Other services can
// therefore wait on the shared one without knowing the manager.
TEST_F(FirebaseManagerTest, TheReadinessFlagIsTheOneTheContainerShares) {
    FirebaseStart start;
    FirebaseReadiness& shared = start.container.Resolve<FirebaseReadiness>();
    FirebaseManager& manager = start.Manager();
    ASSERT_TRUE(engine.RunUntil([&] { return shared.IsReady.Value(); }, 10));
    EXPECT_EQ(&manager.IsReady(), &shared.IsReady);
}

// Two reasons for sending no segment: the fetch succeeds but brings no group, or a group is
// scripted but the fetch fails. Both still end with the fetch marked as tried, so waiting code
// goes on.
TEST_F(FirebaseManagerTest, NoSegmentEventWithoutAGroupOrWhenTheFetchFails) {
    for (bool fetchSucceeds : {true, false}) {
        FirebaseStart start;
        start.sdk->fetchSucceeds = fetchSucceeds;
        start.sdk->values = fetchSucceeds ? std::map<std::string, std::string>{} : std::map<std::string, std::string>{{"group_id", "B"}};
        FirebaseManager& manager = start.Manager();
        ASSERT_TRUE(engine.RunUntil([&] { return manager.IsFetchTried().Value(); }, 50));
        EXPECT_EQ(manager.IsFetched().Value(), fetchSucceeds);
        EXPECT_EQ(start.analytics.Count("ab_segment"), 0);
        // The manager registers itself as the single instance, so it is removed before the next
        // round creates another in the same engine.
        engine::DestroyImmediate(&manager.gameObject());
    }
}

// Here the start stops at its first step. The fetch-tried flag stays false, so code waiting on
// that flag alone would not be released in this case.
TEST_F(FirebaseManagerTest, MissingDependenciesLeaveItNotReadyAndTheFetchUntried) {
    LogCapture log;
    auto sdk = std::make_shared<ScriptedFirebaseSdk>();
    sdk->status = DependencyStatus::UnavailableMissing;
    FirebaseStart start(sdk);
    FirebaseManager& manager = start.Manager();
    // A fixed second of frames replaces RunUntil, since there is no state change to wait for.
    engine.RunFrames(20);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(manager.IsReady().Value());
    EXPECT_FALSE(manager.IsFetchTried().Value());
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"dependencies"});
}

// Unlike missing dependencies, a failure to get the app does mark the fetch as tried, so waiting
// code is released, with ready and fetched both false.
TEST_F(FirebaseManagerTest, AnAppThatCannotBeObtainedEndsTheStartWithTheFetchTried) {
    LogCapture log;
    auto sdk = std::make_shared<ScriptedFirebaseSdk>();
    sdk->appFails = true;
    FirebaseStart start(sdk);
    FirebaseManager& manager = start.Manager();
    std::vector<bool> readiness;
    // Subscribing delivers the current value at once, which accounts for the single false in the
    // list. A brief change to true and back would add entries and be caught, where a check at the
    // end would miss it.
    auto watch = manager.IsReady().Subscribe([&](bool ready) { readiness.push_back(ready); });
    engine.RunFrames(20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error occured while try get FirebaseApp. See console for details"));
    EXPECT_FALSE(manager.IsReady().Value());
    EXPECT_TRUE(manager.IsFetchTried().Value());
    EXPECT_FALSE(manager.IsFetched().Value());
    EXPECT_EQ(readiness, std::vector<bool>{false}) << "never seen ready";
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"dependencies", "app"}));
}

// Ready and fetch-tried are separate: with remote configuration off the manager becomes ready, but
// the fetch-tried flag never turns true. Code must not wait for it under this setting.
TEST_F(FirebaseManagerTest, WithRemoteConfigurationOffTheTokenIsAskedButNothingIsFetched) {
    auto config = std::make_shared<FirebaseConfig>();
    config->m_isRemoteConfigEnable = false;
    FirebaseStart start(std::make_shared<ScriptedFirebaseSdk>(), config);
    FirebaseManager& manager = start.Manager();
    engine.RunFrames(20);
    EXPECT_TRUE(manager.IsReady().Value());
    EXPECT_FALSE(manager.IsFetchTried().Value());
    EXPECT_EQ(start.sdk->calls.back(), "token refreshed");
}

// Every captured record is searched, at any level. Waiting for the fetch ensures the token step,
// which comes before it, has already happened.
TEST_F(FirebaseManagerTest, TheTokenIsNeverLogged) {
    LogCapture log;
    FirebaseStart start;
    FirebaseManager& manager = start.Manager();
    ASSERT_TRUE(engine.RunUntil([&] { return manager.IsFetchTried().Value(); }, 50));
    for (const auto& record : log.Records()) EXPECT_EQ(record.text.find("secret-token"), std::string::npos);
}

// Destroys the manager in the middle of a fetch. The late answer must be dropped, so neither
// activation nor the segment event follows, and the static instance is cleared at once.
TEST_F(FirebaseManagerTest, AManagerDestroyedBeforeTheSdkAnswersIsNotCalledBack) {
    FirebaseStart start;
    // One second makes the fetch slow enough to be caught in flight.
    start.sdk->fetchSeconds = 1.0;
    FirebaseManager& manager = start.Manager();
    // The empty check comes first because reading the last element of an empty vector is
    // undefined.
    ASSERT_TRUE(engine.RunUntil([&] { return !start.sdk->calls.empty() && start.sdk->calls.back() == "fetch uncached"; }, 50));
    engine::DestroyImmediate(&manager.gameObject());
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
    // Two seconds run past the one-second fetch, so its answer has been due before the checks.
    engine.RunSeconds(2.0);
    EXPECT_EQ(start.sdk->calls.back(), "fetch uncached") << "no activation for a manager that is gone";
    EXPECT_EQ(start.analytics.events.size(), 0u);
}

}  // namespace
}  // namespace varno::testing
