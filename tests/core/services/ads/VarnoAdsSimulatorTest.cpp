/*
 * Plays rewarded-video requests against the ads simulator and checks which events and callbacks
 * follow, in which order and on which frame. The fixture binds the simulator and its configuration
 * in a container; a test sets the configured case, makes a request, then runs frames so that the
 * delayed ending can happen. AdsJournal collects events and callbacks as lines of text, which lets
 * one comparison cover both content and order. Time comes from a simulated clock with a fixed
 * step, so frame time decides the outcome, not the speed of the machine.
 */
#include "core/services/ads/VarnoAdsSimulator.h"

#include "core/services/ads/VarnoAdsSimulationConfig.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ads/AdsJournal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varno;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using varno::testing::AdsJournal;
using AdsRewardCase = VarnoAdsSimulationConfig::AdsRewardCase;

namespace {

// Length of one frame in seconds. A delay can only end on a frame boundary, so the timing checks
// below allow for it in multiples of this step.
constexpr double kStep = 0.05;

// Binding must come before FinishInstalling, and both before the first Resolve; doing this in the
// constructor gives every test a ready container.
struct SimulatorFixture : ::testing::Test {
    SimulatorFixture() {
        VarnoAdsSimulator::Bind(container);
        container.FinishInstalling();
    }

    IAds& Ads() { return container.Resolve<IAds>(); }
    VarnoAdsSimulationConfig& Config() { return container.Resolve<VarnoAdsSimulationConfig>(); }
    // The cast is to a reference, so another IAds implementation would raise std::bad_cast instead
    // of giving a null.
    VarnoAdsSimulator& Simulator() { return dynamic_cast<VarnoAdsSimulator&>(Ads()); }
    // Runs whole frames until `seconds` of frame time have passed.
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }

    // Declared before the container and therefore destroyed after it, so the frame loop still
    // exists while the container is torn down.
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(kStep)};
    engine::DiContainer container;
};

// ---- The outcomes --------------------------------------------------------------------

struct OutcomeCase {
    // The case to configure, followed by the full journal expected at two moments. The second list
    // repeats the first, as lines are only ever added.
    AdsRewardCase rewardCase;
    std::vector<std::string> beforeReturn;  // journal when TryShowRewardedVideo returns
    std::vector<std::string> afterDelay;    // journal once the video would have ended
};

class SimulatorOutcomes : public SimulatorFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SimulatorOutcomes, PlaysOutTheConfiguredCase) {
    const OutcomeCase& c = GetParam();
    Config().SetRewardCase(c.rewardCase);
    AdsJournal journal(Ads());

    journal.Request();
    // No frame has run yet, so these lines were all produced inside the request itself.
    EXPECT_THAT(journal.lines, ElementsAreArray(c.beforeReturn));

    // Well past the default delay of 0.3 s, so a video that was started has ended.
    RunSeconds(1.0);
    EXPECT_THAT(journal.lines, ElementsAreArray(c.afterDelay));
    EXPECT_FALSE(Simulator().IsRewardShowing());
}

// The rows show two kinds of outcome: a started video that finishes later, and an immediate error
// after which nothing more arrives. None differs from NoInternet in raising no events at all, only
// the error callback. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorOutcomes,
    ::testing::Values(
        OutcomeCase{AdsRewardCase::RewardWatched,
                    {"availability(true)", "requested", "started"},
                    {"availability(true)", "requested", "started", "rewarded", "closed", "onSuccess"}},
        // Rewarded is raised although the caller only ever hears of the close.
        OutcomeCase{AdsRewardCase::CloseReward,
                    {"availability(true)", "requested", "started"},
                    {"availability(true)", "requested", "started", "rewarded", "onClosed", "closed", "canceled"}},
        OutcomeCase{AdsRewardCase::NoInternet,
                    {"availability(false)", "requested", "show-failed", "onError(-1)"},
                    {"availability(false)", "requested", "show-failed", "onError(-1)"}},
        OutcomeCase{AdsRewardCase::None, {"onError(-1)"}, {"onError(-1)"}}),
    [](const auto& info) { return ToString(info.param.rewardCase); });

TEST_F(SimulatorFixture, DefaultVideoEndsAfterTheConfiguredDelayOnTheFrameClock) {
    ASSERT_EQ(Config().RewardCase(), AdsRewardCase::RewardWatched);
    ASSERT_FLOAT_EQ(Config().DelayToEndAds(), 0.3f);
    RunSeconds(0.5);  // the request does not come at time zero

    // Taken after half a second of frames, so a delay measured from engine start instead of from
    // the request would show up.
    const double requestedAt = engine.Time().time;
    double succeededAt = -1.0;
    Ads().TryShowRewardedVideo(nullptr, nullptr, [&] { succeededAt = engine.Time().time; }, nullptr, "level_revive");
    EXPECT_TRUE(Simulator().IsRewardShowing());

    // Runs 0.3 - 0.1 = 0.2 s, which leaves two frames of margin before the end is due.
    RunSeconds(0.3 - 2 * kStep);
    EXPECT_LT(succeededAt, 0.0) << "the video ended early";
    EXPECT_TRUE(Simulator().IsRewardShowing());

    // Brings the total to about 0.35 s, one frame beyond the configured delay.
    RunSeconds(3 * kStep);
    ASSERT_GE(succeededAt, 0.0) << "the video never ended";
    // The end may come up to one frame late but, by the next check, never early. The 1e-9 absorbs
    // rounding from adding up steps.
    EXPECT_NEAR(succeededAt - requestedAt, 0.3, kStep + 1e-9);
    EXPECT_GE(succeededAt - requestedAt, 0.3 - 1e-9);
    EXPECT_FALSE(Simulator().IsRewardShowing());
}

TEST_F(SimulatorFixture, AuthoredDelayIsUsed) {
    // Changes the configuration already bound in the container, so the simulator has to use the
    // new delay without being rebuilt.
    Config().ReadValues(engine::Json::parse(R"({"m_delayToEndAds": 1.5})"));
    int successes = 0;
    Ads().TryShowRewardedVideo(nullptr, nullptr, [&] { ++successes; }, nullptr, "new_shop_item");

    // At 1.4 s the 1.5 s video is still running; the further 0.2 s takes it to 1.6 s and past its
    // end.
    RunSeconds(1.4);
    EXPECT_EQ(successes, 0);
    RunSeconds(0.2);
    EXPECT_EQ(successes, 1);
}

// ---- Overlapping requests ------------------------------------------------------------

TEST_F(SimulatorFixture, RequestWhileAVideoRunsIsRefusedAndTheRunningOneStillEndsOnce) {
    AdsJournal journal(Ads());
    journal.Request();
    // Only 0.1 s of the 0.3 s has passed, so the first video is still showing when the second
    // request arrives.
    RunSeconds(0.1);

    // Drops the lines of the first request so that the next comparison holds only what the refused
    // one causes.
    journal.lines.clear();
    journal.Request();
    EXPECT_THAT(journal.lines, ElementsAre("onError(-1)")) << "a refused request raises no event";

    RunSeconds(1.0);
    // One closing sequence, not two: the refused request neither restarts the running video nor
    // adds an ending of its own.
    EXPECT_THAT(journal.lines, ElementsAre("onError(-1)", "rewarded", "closed", "onSuccess"));

    // Once the video has ended, the next request is taken again.
    journal.lines.clear();
    journal.Request();
    EXPECT_THAT(journal.lines, ElementsAre("availability(true)", "requested", "started"));
}

TEST_F(SimulatorFixture, RequestFromTheSuccessCallbackIsRefusedAsTheVideoStillRuns) {
    std::vector<std::string> errors;
    bool retried = false;
    Ads().TryShowRewardedVideo(
        nullptr, nullptr,
        [&] {
            retried = true;
            // The success callback runs while the video still counts as showing, so a request made
            // from inside it gets "-1". A caller that wants another video straight away has to ask
            // after the callback has returned.
            Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr,
                                       [&](const std::string& code) { errors.push_back(code); }, "debug_menu");
        },
        nullptr, "debug_menu");
    RunSeconds(1.0);

    ASSERT_TRUE(retried);
    EXPECT_THAT(errors, ElementsAre("-1"));
    // The refused inner request must not keep the outer video from being marked as ended.
    EXPECT_FALSE(Simulator().IsRewardShowing());
}

TEST_F(SimulatorFixture, ThrowingSuccessCallbackDoesNotLockTheSimulator) {
    // Captures the log because the exception does not reach the test; it is caught on the way and
    // reported as an error.
    engine::LogCapture log;
    Ads().TryShowRewardedVideo(nullptr, nullptr, [] { throw std::runtime_error("caller failed"); }, nullptr,
                               "level_revive");
    RunSeconds(1.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "caller failed"));

    int successes = 0;
    // Succeeds only if the showing state was cleared in spite of the exception; otherwise this
    // request would be refused and the count would stay at 0.
    Ads().TryShowRewardedVideo(nullptr, nullptr, [&] { ++successes; }, nullptr, "level_revive");
    RunSeconds(1.0);
    EXPECT_EQ(successes, 1);
}

// A NoInternet request never starts a video, so it never blocks the next one.
TEST_F(SimulatorFixture, NoInternetRequestsDoNotBlockEachOther) {
    Config().SetRewardCase(AdsRewardCase::NoInternet);
    std::vector<std::string> errors;
    auto onError = [&](const std::string& code) { errors.push_back(code); };
    Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, onError, "level_revive");
    Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, onError, "level_revive");
    // Both errors are present without a single frame having run, so this outcome is delivered
    // during the request.
    EXPECT_THAT(errors, ElementsAre("-1", "-1"));
    EXPECT_FALSE(Simulator().IsRewardShowing());
}

// ---- Optional callbacks and the simulator's lifetime ------------------------------------

TEST_F(SimulatorFixture, RequestWithoutCallbacksRunsInEveryCase) {
    for (AdsRewardCase rewardCase : {AdsRewardCase::RewardWatched, AdsRewardCase::CloseReward,
                                     AdsRewardCase::NoInternet, AdsRewardCase::None}) {
        SCOPED_TRACE(ToString(rewardCase));
        Config().SetRewardCase(rewardCase);
        // With every callback null, the events in the journal are the only sign that the video ran
        // to its end.
        AdsJournal journal(Ads());
        EXPECT_NO_THROW(Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, nullptr, ""));
        RunSeconds(1.0);
        // The other two cases never start a video, so there is no close to look for.
        if (rewardCase == AdsRewardCase::RewardWatched || rewardCase == AdsRewardCase::CloseReward) {
            EXPECT_THAT(journal.lines, ::testing::Contains("closed"));
        }
    }
}

TEST(VarnoAdsSimulatorLifetime, SimulatorDestroyedWhileAVideoRunsEndsNothingLater) {
    engine::Engine engine{std::make_unique<engine::SimulatedClock>(kStep)};
    VarnoAdsSimulationConfig config;
    int successes = 0;
    auto simulator = std::make_unique<VarnoAdsSimulator>(config);
    simulator->TryShowRewardedVideo(nullptr, nullptr, [&] { ++successes; }, nullptr, "level_revive");
    // Destroyed with the ending still pending. The frames that follow go past its due time, so an
    // ending left behind would raise the count.
    simulator.reset();

    engine.RunSeconds(1.0);
    EXPECT_EQ(successes, 0);
}

TEST(VarnoAdsSimulatorLifetime, UseBeforeInjectionFailsLoudly) {
    // Default construction leaves the simulator without a configuration, and using it then must
    // throw std::logic_error.
    VarnoAdsSimulator simulator;
    EXPECT_THROW(simulator.IsRewardedVideoAvailable(), std::logic_error);
}

// ---- The inert members and the binding ------------------------------------------------

TEST_F(SimulatorFixture, InterstitialsAndBannersAreInert) {
    AdsJournal journal(Ads());
    // Availability is reported as true although showing returns false, so callers have to go by
    // the result of ShowInterstitial.
    EXPECT_TRUE(Ads().IsInterstitialAvailable());
    EXPECT_FALSE(Ads().ShowInterstitial("after_result_screen"));
    Ads().DisplayBanner();
    Ads().HideBanner();
    Ads().ClearInterstitialTimer();
    Ads().StopInterstitialCooldown();
    Ads().OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    RunSeconds(1.0);
    EXPECT_THAT(journal.lines, IsEmpty());
}

// The skip switches are the facade's business: stored here, never acted on.
TEST_F(SimulatorFixture, SkipSwitchesAreStoredButNotActedOn) {
    Ads().SetIsSkipRewardedVideo(true);
    Ads().SetIsSkipInterstitial(true);
    EXPECT_TRUE(Ads().IsSkipRewardedVideo());
    EXPECT_TRUE(Ads().IsSkipInterstitial());

    AdsJournal journal(Ads());
    journal.Request();
    // A full video starts with both switches on, which shows that skipping has to happen above
    // this class.
    EXPECT_THAT(journal.lines, ElementsAre("availability(true)", "requested", "started"));
}

TEST_F(SimulatorFixture, AvailabilityFollowsTheConfiguredCase) {
    // Only NoInternet reports no video. None reports one as available even though a request then
    // ends in an error.
    for (auto [rewardCase, available] : {std::pair{AdsRewardCase::RewardWatched, true},
                                         std::pair{AdsRewardCase::CloseReward, true},
                                         std::pair{AdsRewardCase::NoInternet, false},
                                         std::pair{AdsRewardCase::None, true}}) {
        Config().SetRewardCase(rewardCase);
        EXPECT_EQ(Ads().IsRewardedVideoAvailable(), available) << ToString(rewardCase);
    }
}

TEST_F(SimulatorFixture, BindGivesOneSimulatorReadingTheContainersConfig) {
    // Two resolutions giving the same address show that the container keeps a single simulator.
    EXPECT_EQ(&Ads(), &container.Resolve<IAds>());
    // A change made after binding is seen at once, so the simulator reads the container's
    // configuration and not a copy taken earlier.
    Config().SetRewardCase(AdsRewardCase::NoInternet);
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());

    engine::DiContainer other;
    VarnoAdsSimulator::Bind(other);
    EXPECT_NE(&other.Resolve<IAds>(), &Ads());
    EXPECT_EQ(other.Resolve<VarnoAdsSimulationConfig>().RewardCase(), AdsRewardCase::RewardWatched)
        << "each container gets a fresh default config";
}

}  // namespace
