/*
 * Plays whole passes through the game's state graph: loading, menu, level, its end and the way
 * back. The proxy stands for the player's requests, the fake loader and fake ads record what the
 * states ask for, and the test decides when a load or an interstitial ends. After a request the
 * tests run some frames before reading the state, because the graph moves on as frames pass. The
 * profile's level, sublevel and attempt numbers show whether a pass left the progress right.
 */
#include "ZaffleStatesFixture.h"

#include "game/states/CustomLevelCompleteState.h"
#include "game/states/CustomLevelFailState.h"
#include "game/states/CustomLoadingState.h"
#include "gamecore/states/GameState.h"

#include <gmock/gmock.h>

namespace zaffle_states_test {
namespace {

using ::testing::ElementsAre;

TEST_F(ZaffleStatesFixture, LoadingClosesTheCurtainAndLoadsTheLevelOneSecondLaterBehindIt) {
    Start();
    engine.RunSeconds(0.5);
    EXPECT_EQ(State(), "Loading");
    EXPECT_EQ(ads->Calls("ClearInterstitialTimer"), 1);
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_FALSE(Curtain()->IsOpen());
    EXPECT_TRUE(loader->loads.empty()) << "the level loads only once the curtain has had its second";

    engine.RunSeconds(0.6);
    // The loader's names are level index and sublevel, so L0_0 is the first sublevel of the first
    // level.
    EXPECT_THAT(loader->loads, ElementsAre("L0_0"));
    auto* loading = animator->GetBehaviours<zaffle::CustomLoadingState>().front();
    // Asking for the level does not complete the state; it stays in Loading until the load itself
    // finishes.
    EXPECT_FALSE(loading->IsComplete());
    EXPECT_EQ(State(), "Loading");

    loader->FinishLoads();
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(loading->IsComplete());
    EXPECT_EQ(analytics->Count("game_complete_load"), 1);
}

TEST_F(ZaffleStatesFixture, WithoutPreloadsLoadingPassesOnAtOnceWithoutTheCurtain) {
    config->LevelPreLoads = false;
    Start();
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_TRUE(loader->loads.empty());
    EXPECT_EQ(Curtain(), nullptr);
}

// How the interstitial on the way back to the menu ends, for either end state.
enum class AdEnd { NoneShown, Closed, ShowFailed };

// One row of the table below. The name becomes the suffix of the test's name, so gtest needs it
// unique and made of letters, digits or underscores.
struct ToMenuCase {
    const char* name;
    bool win;
    AdEnd end;
};

class EndStatesToMenu : public ZaffleStatesFixture, public ::testing::WithParamInterface<ToMenuCase> {};

// Runs for a win and a loss, each with no ad, a closed ad and a failed one. In the six cases the
// volume must come back, the menu must be reached and the progress must not move a second time.
TEST_P(EndStatesToMenu, PlayTheirInterstitialMutedAndGoToTheMenuOnce) {
    const ToMenuCase& c = GetParam();
    Start();
    // Not full volume, so putting back 1.0 instead of the earlier value would show.
    engine.Get<varno::engine::MasterVolume>().SetVolume(0.8f);
    ToMenu();
    StartLevel();
    Profile().CurrentSubLevel.SetValue(1);  // as if a later sublevel had been reached
    if (c.win) proxy->OnLevelComplete();
    else proxy->OnLevelFail();
    Frames();
    ASSERT_EQ(State(), c.win ? "LevelComplete" : "LevelFail");
    EXPECT_THAT(gameCore->Wins(), ElementsAre(c.win));
    // A win has already moved the index from 0 to 1 here and a loss has left it at 0; the return
    // to the menu must not change it again.
    const int indexAtEnd = Profile().CurrentLevelIndex.Value();

    ads->interstitialReady = c.end != AdEnd::NoneShown;
    proxy->OnReturnToMenu();
    // The placement is asked for even when no ad is ready; readiness decides only whether the mute
    // and the wait follow.
    EXPECT_THAT(ads->placements, ElementsAre(c.win ? "after_result_screen" : "after_level_failed"));
    if (c.end != AdEnd::NoneShown) {
        EXPECT_FLOAT_EQ(Volume(), 0.0f);
        Frames(10);
        EXPECT_EQ(State(), c.win ? "LevelComplete" : "LevelFail") << "the menu waits for the interstitial";
        // A failed show must free the state just as a closed ad does, or the player would stay
        // muted on the result screen.
        ASSERT_TRUE(ads->EndInterstitial(c.end == AdEnd::Closed ? FakeAds::InterstitialEnd::Closed
                                                              : FakeAds::InterstitialEnd::ShowFailed));
    }
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    // The listener has to be gone once the ad ends, or the late event sent further down would act
    // on a state already left.
    EXPECT_EQ(ads->InterstitialListeners(), 0u);

    // A second request before the trigger is taken neither mutes nor asks for another ad.
    proxy->OnReturnToMenu();
    EXPECT_EQ(ads->placements.size(), 1u);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);

    Frames();
    ASSERT_EQ(State(), "Menu");
    // A late interstitial event finds nobody listening.
    ads->EventInterstitialAdClosed().Invoke();
    Frames();
    EXPECT_EQ(State(), "Menu");
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), indexAtEnd);
    EXPECT_EQ(Profile().CurrentSubLevel.Value(), 0);
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), c.win ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndStatesToMenu,
    ::testing::Values(ToMenuCase{"CompleteNoAd", true, AdEnd::NoneShown}, ToMenuCase{"CompleteClosed", true, AdEnd::Closed},
                      ToMenuCase{"CompleteShowFailed", true, AdEnd::ShowFailed},
                      ToMenuCase{"FailNoAd", false, AdEnd::NoneShown}, ToMenuCase{"FailClosed", false, AdEnd::Closed},
                      ToMenuCase{"FailShowFailed", false, AdEnd::ShowFailed}),
    [](const ::testing::TestParamInfo<ToMenuCase>& info) { return std::string(info.param.name); });

// Going round twice catches a trigger flag left set by the first visit, which would block the
// second return to the menu.
TEST_F(ZaffleStatesFixture, EachEntryOfAnEndStateGoesToTheMenuAgain) {
    Start();
    ToMenu();
    for (int level = 0; level < 2; ++level) {
        StartLevel();
        proxy->OnLevelComplete();
        Frames();
        ASSERT_EQ(State(), "LevelComplete");
        auto* complete = animator->GetBehaviours<zaffle::CustomLevelCompleteState>().front();
        EXPECT_FALSE(complete->IsSetTriggerToMenu());
        proxy->OnReturnToMenu();
        Frames();
        ASSERT_EQ(State(), "Menu") << "level " << level;
    }
    StartLevel();
    for (int attempt = 0; attempt < 2; ++attempt) {
        proxy->OnLevelFail();
        Frames();
        ASSERT_EQ(State(), "LevelFail");
        EXPECT_FALSE(animator->GetBehaviours<zaffle::CustomLevelFailState>().front()->IsSetTriggerToMenu());
        proxy->OnReturnToMenu();
        Frames();
        ASSERT_EQ(State(), "Menu");
        // Starts the level for the next attempt. After the last attempt it leaves one more start,
        // which is the show of L2_0 checked below.
        StartLevel();
    }
    // The two completions raised the index from 0 to 2 and the two failures left it there.
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 2);
    EXPECT_EQ(loader->shows.back(), "L2_0") << "a failed level is replayed";
}

TEST_F(ZaffleStatesFixture, TheMenuIsToldWhenTheGamesOwnLevelCompleteCameBeforeIt) {
    config->LevelPreLoads = false;  // no curtain: the menu is usable at once
    Start();
    // The menu of the previous pass has played its hide by the time the next one is up.
    auto menuData = [&]() -> std::shared_ptr<MenuPanelData> {
        // A timeout comes back as null for the caller to assert on, since gtest's fatal assertions
        // need a function that returns void.
        if (!RunUntil([&] { return State() == "Menu" && Shown(GameCorePanels::kMenuPanelGuid); })) return nullptr;
        return Menu()->Data();
    };
    auto data = menuData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->LevelCompleted);

    StartLevel();
    Frames(90);
    proxy->OnLevelComplete();
    Frames();
    proxy->OnReturnToMenu();
    data = menuData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->LevelCompleted);

    StartLevel();
    Frames(90);
    proxy->OnLevelFail();
    Frames();
    proxy->OnReturnToMenu();
    data = menuData();
    ASSERT_NE(data, nullptr);
    // A failure after the win shows that the flag belongs to the last pass and does not stick.
    EXPECT_FALSE(data->LevelCompleted);
}

TEST_F(ZaffleStatesFixture, RestartFromCompletionReplaysTheLevelAsAttemptOneAndFromFailureAsANewAttempt) {
    Start();
    // Set while loading still waits out its second, so the first level loaded is L4_0 and not
    // L0_0.
    Profile().CurrentLevelIndex.SetValue(4);
    ToMenu();
    StartLevel();
    proxy->OnLevelComplete();
    Frames();
    ASSERT_EQ(Profile().CurrentLevelIndex.Value(), 5);
    // Completing level 4 moved the index to 5 and loaded that level ahead.
    EXPECT_THAT(loader->loads, ElementsAre("L4_0", "L5_0"));
    proxy->OnLevelRestart();
    ASSERT_TRUE(RunUntil([&] { return State() == "SubLevelStart"; }));
    // The restart means the level just won, so the index steps back from 5 to 4.
    EXPECT_EQ(Profile().CurrentLevelIndex.Value(), 4);
    EXPECT_EQ(Profile().AttemptsCount, 1);

    proxy->OnLevelFail();
    Frames();
    proxy->OnLevelRestart();
    Frames();
    EXPECT_EQ(State(), "SubLevelStart");
    // The level was not won this time, so the index needs no step back and the attempt goes from 1
    // to 2.
    EXPECT_EQ(Profile().AttemptsCount, 2);
}

}  // namespace
}  // namespace zaffle_states_test
