/*
 * Drives the game-state graph through its proxy, frame by frame, and checks the state it reaches
 * and what it leaves in the profile, the session record, analytics and the level loader. A run
 * goes from Loading to Menu, LevelStart and SubLevelStart, then to LevelFail or, through
 * SubLevelComplete, to the next sublevel or LevelComplete. Configuration is set before Start.
 * Proxy requests are followed by Frames, because the graph moves on while frames run.
 */
#include "StatesTestSupport.h"

#include "gamecore/states/GameState.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/LevelStartState.h"
#include "gamecore/states/LoadingState.h"
#include "gamecore/states/MenuState.h"
#include "gamecore/states/SubLevelCompleteState.h"
#include "gamecore/states/SubLevelStartState.h"

#include <gmock/gmock.h>

namespace states_test {
namespace {

using ::testing::ElementsAre;

TEST_F(GameStatesFixture, LoadingPreloadsTheTargetLevelAndWaitsForItBeforeTheMenu) {
    Start();
    // The load is still pending after five frames, which shows that the graph waits for the loader
    // and not for a number of frames.
    Frames(5);
    EXPECT_EQ(State(), "Loading");
    EXPECT_EQ(ads->Calls("ClearInterstitialTimer"), 1);
    EXPECT_THAT(loader->loads, ElementsAre("L0_0"));
    auto* loading = animator->GetBehaviours<LoadingState>().front();
    EXPECT_FALSE(loading->IsComplete());
    EXPECT_EQ(analytics->Count("game_complete_load"), 0);

    loader->FinishLoads();
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(loading->IsComplete());
    const SentEvent* sent = analytics->Last("game_complete_load");
    ASSERT_NE(sent, nullptr);
    EXPECT_FALSE(sent->hadParameters);
    EXPECT_EQ(sent->type, AnalyticsType::Default);
    EXPECT_TRUE(sent->trackDefaultParams);
}

TEST_F(GameStatesFixture, WithoutPreloadsLoadingPassesOnAtOnce) {
    config->LevelPreLoads = false;
    Start();
    // With preloading off there is no load to wait for, so the menu is reached without
    // FinishLoads.
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(GameStatesFixture, WithoutAMenuTheMenuStatePassesStraightOnAndShowsNoPanel) {
    config->ShowMenu = false;
    Start();
    Frames();
    loader->FinishLoads();
    Frames(10);
    EXPECT_EQ(State(), "SubLevelStart");
    // StartLevel is not called here, yet the event was sent once: the graph went through
    // LevelStart by itself and did not skip it.
    EXPECT_EQ(analytics->Count("game_start_level"), 1);
    EXPECT_FALSE(MenuShown());
    EXPECT_TRUE(ui->CommandsInProgress().empty());
}

TEST_F(GameStatesFixture, TheMenuPanelIsShownUntilStartAndToldWhetherALevelWasJustCompleted) {
    config->ShowLevelOnMenu = true;
    Start();
    ToMenu();
    Frames(10);
    ASSERT_TRUE(MenuShown());
    ASSERT_NE(MenuData(), nullptr);
    EXPECT_FALSE(MenuData()->LevelCompleted);
    // ShowLevelOnMenu puts the target level on screen while the menu is still up, before
    // StartLevel.
    EXPECT_THAT(loader->shows, ElementsAre("L0_0"));

    StartLevel();
    Frames(10);
    EXPECT_FALSE(MenuShown());
    proxy->OnLevelComplete();
    Frames();
    proxy->OnReturnToMenu();
    Frames(10);
    ASSERT_EQ(State(), "Menu");
    ASSERT_TRUE(MenuShown());
    // The flag follows the latest outcome: true after this win and false after the fail below, so
    // an earlier win does not stick.
    EXPECT_TRUE(MenuData()->LevelCompleted);

    StartLevel();
    proxy->OnLevelFail();
    Frames();
    proxy->OnReturnToMenu();
    Frames(10);
    ASSERT_TRUE(MenuShown());
    EXPECT_FALSE(MenuData()->LevelCompleted);
}

TEST_F(GameStatesFixture, LevelStartCountsTheAttemptSetsTheCountersAndClearsTheSession) {
    config->Restarts = 2;
    order->subLevelCounts = {3};
    Start();
    // Leftovers of an earlier session are planted here, so the false and 0 below prove that
    // starting a level resets them; defaults alone would prove nothing.
    model->LastSessionData().IsWin = true;
    model->LastSessionData().RestartsCount = 7;
    ToMenu();
    StartLevel();

    // AttemptsLevel holds the zero-based index that the attempts belong to, while
    // CurrentLevelNumber is that index plus one: index 0 gives number 1.
    EXPECT_EQ(Profile().AttemptsLevel, 0);
    EXPECT_EQ(Profile().AttemptsCount, 1);
    EXPECT_EQ(Profile().CurrentLevelNumber, 1);
    EXPECT_EQ(Int(GameState::Parameters::SubLevels), 3);
    EXPECT_EQ(Int(GameState::Parameters::Restarts), 2);
    EXPECT_FALSE(model->LastSessionData().IsWin);
    EXPECT_EQ(model->LastSessionData().RestartsCount, 0);
    const SentEvent* sent = analytics->Last("game_start_level");
    ASSERT_NE(sent, nullptr);
    EXPECT_FALSE(sent->hadParameters);
    EXPECT_EQ(sent->type, AnalyticsType::Default);
    EXPECT_TRUE(sent->trackDefaultParams);
    EXPECT_THAT(loader->shows, ElementsAre("L0_0"));
    EXPECT_THAT(loader->reshows, ElementsAre(false));
}

TEST_F(GameStatesFixture, ThreeSublevelsCountDownAndThenCompleteTheLevel) {
    order->subLevelCounts = {3, 1};
    Start();
    ToMenu();
    StartLevel();

    std::vector<int> sublevels{Int(GameState::Parameters::SubLevels)};
    std::vector<int> currentSubLevel{Profile().CurrentSubLevel.Value()};
    // The index is sampled on entering SubLevelComplete. Reading it after Frames would miss the
    // final 3, because completing the level sets it back to 0.
    proxy->StateEnterSubscribers.Subscribe<SubLevelCompleteState>(
        [&](BaseGameState&) { currentSubLevel.push_back(Profile().CurrentSubLevel.Value()); });
    for (int i = 0; i < 3; ++i) {
        proxy->OnLevelComplete();
        Frames();
        sublevels.push_back(Int(GameState::Parameters::SubLevels));
        if (i < 2) {
            EXPECT_EQ(State(), "SubLevelStart");
        }
    }
    // The counter decides the way out of SubLevelComplete: at 2 and 1 the graph returns to
    // SubLevelStart, and at 0 it goes on to LevelComplete.
    EXPECT_THAT(sublevels, ElementsAre(3, 2, 1, 0));
    EXPECT_THAT(currentSubLevel, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(State(), "LevelComplete");
    EXPECT_THAT(loader->shows, ElementsAre("L0_0", "L0_1", "L0_2"));
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 1);
}

TEST_F(GameStatesFixture, OneFreeRestartIsUsedUpSilentlyAndTheSecondFailIsReported) {
    config->Restarts = 1;
    Start();
    ToMenu();
    StartLevel();

    proxy->OnLevelFail();
    Frames();
    ASSERT_EQ(State(), "LevelFail");
    EXPECT_FALSE(model->LastSessionData().IsWin);
    // The session keeps the restarts that were left when the level failed, 1, while the graph's
    // counter has already dropped to 0. The fail event is held back because a restart was still
    // left.
    EXPECT_EQ(model->LastSessionData().RestartsCount, 1);
    EXPECT_EQ(Int(GameState::Parameters::Restarts), 0);
    EXPECT_EQ(analytics->Count("game_fail_level"), 0);
    ASSERT_EQ(gameCore->shown.size(), 1u);
    EXPECT_FALSE(gameCore->shown[0].isWin);

    proxy->OnLevelRestart();
    Frames();
    ASSERT_EQ(State(), "SubLevelStart");
    // A restart skips LevelStart but still counts as an attempt, so the next fail reports
    // attempts_count 2.
    EXPECT_EQ(Profile().AttemptsCount, 2);
    EXPECT_EQ(analytics->Count("game_start_level"), 1);  // a restart is no new level start

    proxy->OnLevelFail();
    Frames();
    ASSERT_EQ(State(), "LevelFail");
    // No restart was left this time, so the session records 0 and the fail is reported.
    EXPECT_EQ(model->LastSessionData().RestartsCount, 0);
    const SentEvent* sent = analytics->Last("game_fail_level");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->parameters, (AnalyticsParameters{{"attempts_count", std::int32_t{2}}}));
    EXPECT_EQ(sent->type, AnalyticsType::Default);
    EXPECT_TRUE(sent->trackDefaultParams);

    proxy->OnReturnToMenu();
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 0);
}

TEST_F(GameStatesFixture, CompletingLevelIndexFourAdvancesPreloadsAndARestartReplaysItAsAttemptOne) {
    withCompleteListener = true;
    Start();
    Profile().CurrentLevelIndex.SetValue(4);
    ToMenu();
    StartLevel();
    EXPECT_EQ(Profile().CurrentLevelNumber, 5);
    // Drops the loads made on the way here, so the check below sees just the preload of the next
    // level.
    loader->loads.clear();

    proxy->OnLevelComplete();
    Frames();
    ASSERT_EQ(State(), "LevelComplete");
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 5);
    // The index has moved on to 5, but the number stays that of the level just played, index 4
    // plus one. The listener below is given the same 5.
    EXPECT_EQ(Profile().CurrentLevelNumber, 5);
    EXPECT_EQ(Profile().CurrentSubLevel.Value(), 0);
    EXPECT_THAT(loader->loads, ElementsAre("L5_0"));
    EXPECT_TRUE(model->LastSessionData().IsWin);
    ASSERT_EQ(gameCore->shown.size(), 1u);
    EXPECT_TRUE(gameCore->shown[0].isWin);
    EXPECT_THAT(completeListener->levelNumbers, ElementsAre(5));
    const SentEvent* sent = analytics->Last("game_complete_level");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->parameters, (AnalyticsParameters{{"attempts_count", std::int32_t{1}}}));
    EXPECT_EQ(sent->type, AnalyticsType::Default);
    EXPECT_TRUE(sent->trackDefaultParams);

    proxy->OnLevelRestart();
    Frames();
    EXPECT_EQ(State(), "SubLevelStart");
    // A restart after a win has to undo the advance: the index goes from 5 back to 4. The attempts
    // count is 1 again, whereas a restart after a fail adds to it.
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 4);
    EXPECT_EQ(Profile().CurrentLevelNumber, 5);
    EXPECT_EQ(Profile().AttemptsLevel, 4);
    EXPECT_EQ(Profile().AttemptsCount, 1);
    EXPECT_EQ(loader->shows.back(), "L4_0");
    EXPECT_EQ(loader->hides, 1);  // the completed level left the screen with its state
}

TEST_F(GameStatesFixture, AttemptsAccumulateOverLevelStartsOfOneIndex) {
    Start();
    ToMenu();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        StartLevel();
        // Going through the menu does not reset the count while the level index stays the same, so
        // three starts of level 0 give 1, 2 and 3.
        EXPECT_EQ(Profile().AttemptsCount, attempt);
        proxy->OnLevelFail();
        Frames();
        proxy->OnReturnToMenu();
        Frames();
        ASSERT_EQ(State(), "Menu");
    }
    EXPECT_EQ(analytics->Count("game_fail_level"), 3);
    EXPECT_EQ(analytics->Last("game_fail_level")->parameters.At("attempts_count"), AnalyticsValue(std::int32_t{3}));
}

TEST_F(GameStatesFixture, WithoutAResultScreenACompletedLevelGoesBackToTheMenu) {
    config->ShowResultScreen = false;
    config->UnloadLevelBeforeResult = true;
    Start();
    ToMenu();
    StartLevel();
    proxy->OnLevelComplete();
    Frames();
    // OnReturnToMenu is not called: without a result screen the complete state passes on by
    // itself.
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(gameCore->shown.empty());
    EXPECT_EQ(loader->hides, 2);  // before the result, and again on leaving
}

TEST_F(GameStatesFixture, RequestsNoActiveStateHandlesAreLost) {
    Start();
    ToMenu();
    // The menu acts on none of these four requests. Still being in SubLevelStart after the level
    // has started shows that they were not queued for a later state either.
    proxy->OnLevelComplete();
    proxy->OnLevelFail();
    proxy->OnLevelRestart();
    proxy->OnReturnToMenu();
    Frames();
    EXPECT_EQ(State(), "Menu");
    StartLevel();
    proxy->OnStateComplete();  // the sublevel state does not complete on request
    Frames();
    EXPECT_EQ(State(), "SubLevelStart");
}

TEST_F(GameStatesFixture, TheProxyFollowsTheCurrentAndThePreviousState) {
    Start();
    ToMenu();
    EXPECT_NE(dynamic_cast<MenuState*>(proxy->CurrentState()), nullptr);
    // PreviewState gives the state that was left last: Loading while in the menu, and LevelStart
    // once the sublevel runs.
    EXPECT_NE(dynamic_cast<LoadingState*>(proxy->PreviewState()), nullptr);
    StartLevel();
    EXPECT_NE(dynamic_cast<SubLevelStartState*>(proxy->CurrentState()), nullptr);
    EXPECT_NE(dynamic_cast<LevelStartState*>(proxy->PreviewState()), nullptr);
}

TEST_F(GameStatesFixture, EndStateSubscribersHearBothEndsAndPlainSubscribersHearEveryState) {
    Start();
    std::vector<std::string> ends;
    std::vector<std::string> all;
    std::vector<std::string> exits;
    proxy->StateEnterSubscribers.Subscribe<LevelEndState>([&](BaseGameState& s) {
        // A subscription to the base type hears both kinds of end, so the cast is needed to tell
        // them apart.
        ends.push_back(dynamic_cast<LevelCompleteState*>(&s) ? "complete" : "fail");
    });
    // Subscribing after Start still catches Loading, so that state is entered once frames run and
    // not inside Start. State() already names the new state when the callback runs.
    proxy->StateEnterSubscribers.Subscribe([&](BaseGameState&) { all.push_back(State()); });
    proxy->StateExitSubscribers.Subscribe<LevelFailState>([&](BaseGameState&) { exits.push_back("fail"); });
    ToMenu();
    StartLevel();
    proxy->OnLevelFail();
    Frames();
    proxy->OnReturnToMenu();
    Frames();
    StartLevel();
    proxy->OnLevelComplete();
    Frames();
    EXPECT_THAT(ends, ElementsAre("fail", "complete"));
    EXPECT_THAT(exits, ElementsAre("fail"));
    EXPECT_THAT(all, ElementsAre("Loading", "Menu", "LevelStart", "SubLevelStart", "LevelFail", "Menu", "LevelStart",
                                 "SubLevelStart", "SubLevelComplete", "LevelComplete"));
}

TEST_F(GameStatesFixture, TheSessionSignalLetsSubscribersFillWidgetRecordsAfterTheOutcomeIsSet) {
    struct CoinsRecord : UIPanelData {
        int coins = 0;
        bool wonWhenFilled = false;
    };
    Start();
    std::vector<bool> outcomes;
    container.Resolve<engine::SignalBus>().Subscribe<SessionArgsSignal>([&](const SessionArgsSignal& signal) {
        // The signal is const but refers to the live session, so what a subscriber writes here is
        // found in LastSessionData afterwards.
        SessionArgs& session = signal.Session;
        auto record = session.GetOrCreateWidgetArgs<CoinsRecord>();
        record->coins += 100;
        // Copied inside the handler because a look at IsWin after the frames could not tell
        // whether it was set before the signal or after it.
        record->wonWhenFilled = session.IsWin;
        outcomes.push_back(session.IsWin);
    });
    ToMenu();
    StartLevel();
    proxy->OnLevelComplete();
    Frames();
    ASSERT_EQ(model->LastSessionData().WidgetArgs().size(), 1u);
    auto record = model->LastSessionData().GetWidgetArgs<CoinsRecord>();
    ASSERT_NE(record, nullptr);
    // The handler adds to the record, so exactly 100 means that it started from a new record and
    // ran once.
    EXPECT_EQ(record->coins, 100);
    EXPECT_TRUE(record->wonWhenFilled);
    EXPECT_THAT(outcomes, ElementsAre(true));
}

}  // namespace
}  // namespace states_test
