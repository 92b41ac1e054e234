/*
 * Runs the game's module interface against the live state graph and checks when it opens the
 * curtain and when the game panel comes and goes. The fixture turns panel events into a list of
 * words, the tests push the states along through the proxy, and the list is then compared as a
 * whole, so order and repeats both count. The interface is added after the states have started and
 * is injected from their container. A separate test loads the real scene instead and checks which
 * states and components it holds.
 */
#include "ZaffleStatesFixture.h"

#include "game/states/GameCoreModuleUi.h"
#include "core/ui/PanelSignals.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "game/states/CustomLevelFailState.h"
#include "game/states/CustomLoadingState.h"
#include "gamecore/module/GameCoreModule.h"
#include "gamecore/module/GameCoreScene.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/LoadingState.h"
#include "gamecore/states/MenuState.h"

#include <gmock/gmock.h>

#include <typeinfo>

namespace zaffle_states_test {
namespace {

using ::testing::ElementsAre;

// The game states with the game's module interface on the module's object, injected from the
// same container (no curtain in the loading state: the menu comes up at once).
class GameCoreModuleUiTest : public ZaffleStatesFixture {
protected:
    void SetUp() override {
        // The base goes first: config, container and ui, used below, belong to it.
        ZaffleStatesFixture::SetUp();
        config->LevelPreLoads = false;
        moduleObject = engine::GameObject::Create("GameCoreModule");
        // The module is bound before StartWithModuleUi injects the interface, which is added to
        // this same object.
        container.Bind<GameCoreModule>().FromInstance(moduleObject->AddComponent<GameCoreModule>());
        ui->EventPanelShow.Subscribe([this](UIPanel* p) { Record("show", p); });
        // The hide event hands over a Ref. If it is empty, the cast in Record gives null and
        // nothing is listed.
        ui->EventPanelHide.Subscribe([this](const engine::Ref<UIPanel>& p) { Record("hide", p.Get()); });
    }
    // The appear subscription is made before the interface is injected, so the first panel it
    // opens is already recorded.
    void StartWithModuleUi() {
        Start();
        // When a panel starts to appear, as opposed to when it has fully appeared.
        bus->Subscribe<ShowPanelSignal>([this](const ShowPanelSignal& s) { Record("appear", s.Panel); });
        moduleUi = &moduleObject->AddComponent<zaffle::GameCoreModuleUi>();
        moduleUi->Inject(container);
    }
    // Curtain and menu events arrive here too and are dropped, so the expected lists name game
    // panel events alone.
    void Record(const char* what, UIPanel* panel) {
        if (dynamic_cast<GamePanel*>(panel)) gamePanelEvents.emplace_back(what);
    }
    // Long enough for a hide to play out. Tests that need a panel still leaving use the shorter
    // Frames() instead.
    void Settle() { Frames(90); }

    engine::GameObject* moduleObject = nullptr;
    zaffle::GameCoreModuleUi* moduleUi = nullptr;
    std::vector<std::string> gamePanelEvents;
};

TEST_F(GameCoreModuleUiTest, OpensTheCurtainWhenTheModuleStarts) {
    StartWithModuleUi();
    ASSERT_TRUE(RunUntil([&] { return Curtain() != nullptr; }));
    EXPECT_TRUE(Curtain()->IsOpen());
}

TEST_F(GameCoreModuleUiTest, ShowsTheGamePanelForTheLevelAndHidesItWhenTheLevelEnds) {
    StartWithModuleUi();
    ASSERT_TRUE(RunUntil([&] { return State() == "Menu"; }));
    EXPECT_EQ(Game(), nullptr);
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Shown(GameGuid()); }));

    proxy->OnLevelFail();
    Settle();
    EXPECT_EQ(Game(), nullptr);
    // The list is not cleared between the two rounds, so the second expectation below repeats
    // these three entries.
    EXPECT_THAT(gamePanelEvents, ElementsAre("appear", "show", "hide"));

    proxy->OnLevelRestart();  // the same sublevel again
    ASSERT_TRUE(RunUntil([&] { return Shown(GameGuid()); }));
    proxy->OnLevelComplete();
    Settle();
    EXPECT_EQ(Game(), nullptr);
    EXPECT_THAT(gamePanelEvents, ElementsAre("appear", "show", "hide", "appear", "show", "hide"));
}

// Restarts while the hide is still running. The new level start must not reuse the leaving panel
// or interrupt it: the second appear has to come after the hide.
TEST_F(GameCoreModuleUiTest, ALevelStartWhileTheOldPanelStillLeavesShowsItAfreshOnlyAfterItHasGone) {
    StartWithModuleUi();
    ASSERT_TRUE(RunUntil([&] { return State() == "Menu"; }));
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Shown(GameGuid()); }));

    proxy->OnLevelComplete();
    Frames();
    ASSERT_EQ(State(), "LevelComplete");
    ASSERT_NE(Game(), nullptr) << "the panel is still playing its hide";
    proxy->OnLevelRestart();  // straight into the next level start
    ASSERT_TRUE(RunUntil([&] { return State() == "SubLevelStart"; }));
    // The next level has started, yet there is neither a hide nor a second appear so far.
    EXPECT_THAT(gamePanelEvents, ElementsAre("appear", "show"));

    Settle();
    EXPECT_THAT(gamePanelEvents, ElementsAre("appear", "show", "hide", "appear", "show"));
    EXPECT_TRUE(Shown(GameGuid()));
    ASSERT_NE(Game(), nullptr);
    // Being shown is not enough here: a panel that had begun to leave again would be in another
    // state.
    EXPECT_EQ(Game()->State(), UIPanel::PanelState::Show);
}

TEST_F(GameCoreModuleUiTest, WhenDestroyedItHidesTheCurtainAndNoLongerFollowsTheStates) {
    StartWithModuleUi();
    ASSERT_TRUE(RunUntil([&] { return State() == "Menu" && Curtain() != nullptr; }));
    // Just the component goes; the module's object and the running states stay, so the level start
    // below still happens with nobody to open the panel.
    engine::Destroy(moduleUi);
    Settle();
    EXPECT_EQ(Curtain(), nullptr);

    StartLevel();
    Settle();
    EXPECT_EQ(Game(), nullptr);
    EXPECT_TRUE(gamePanelEvents.empty());
}

}  // namespace
}  // namespace zaffle_states_test

namespace zaffle_states_test {
namespace {

// Uses its own engine and not the fixture. The state types and the scene are registered before
// LoadScene, which asks for the scene by name.
TEST(GameCoreScenePopulation, PlaysTheGamesGraphAndCarriesTheGamesModuleInterface) {
    engine::Engine engine;
    zaffle::RegisterZaffleStateTypes(engine::StateBehaviourRegistry::Global());
    auto& scenes = engine.Get<engine::SceneManager>();
    RegisterGameCoreScene(scenes, zaffle::PopulateGameCoreScene);
    scenes.LoadScene(kGameCoreSceneName, engine::LoadSceneMode::Additive);

    auto* states = scenes.FindObjectOfType<engine::Animator>();
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->gameObject().name(), "GameStates");
    EXPECT_EQ(states->controller()->name, "ZaffleGameStates");
    EXPECT_EQ(states->GetBehaviours<zaffle::CustomLoadingState>().size(), 1u);
    EXPECT_EQ(states->GetBehaviours<zaffle::CustomLevelFailState>().size(), 1u);
    // The game's states derive from the framework's; none of the framework's own is left.
    for (auto* state : states->GetBehaviours<BaseGameState>()) {
        // typeid of the dereferenced pointer gives the object's real type, so a class derived from
        // LoadingState passes while LoadingState itself fails. A dynamic_cast would accept both.
        EXPECT_NE(typeid(*state), typeid(LoadingState)) << "the framework's own loading state is replaced";
        EXPECT_NE(typeid(*state), typeid(LevelCompleteState));
        EXPECT_NE(typeid(*state), typeid(LevelFailState));
        EXPECT_NE(typeid(*state), typeid(MenuState));
    }
    // The game's replacements derive from BaseGameState and are counted too, so a state added to
    // or dropped from the graph changes this number.
    EXPECT_EQ(states->GetBehaviours<BaseGameState>().size(), 7u);
    EXPECT_NE(scenes.FindObjectOfType<zaffle::GameCoreModuleUi>(true), nullptr);
}

}  // namespace
}  // namespace zaffle_states_test

namespace zaffle_states_test {
namespace {

TEST_F(GameCoreModuleUiTest, TheLoadingStateClosesTheCurtainEvenWhileTheOpeningOneIsStillComingUp) {
    // SetUp switched preloading off; it has to be back on before the states start.
    config->LevelPreLoads = true;
    StartWithModuleUi();  // the curtain's show is under way when the loading state enters
    // The request for the level is the cue: by then the loading state must have turned the curtain
    // from opening to closing.
    ASSERT_TRUE(RunUntil([&] { return !loader->loads.empty(); }));
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_FALSE(Curtain()->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return Curtain()->IsShow(); })) << "the curtain covers the level load";
    // The fake loader holds the load until this call, so the curtain could be checked above with
    // the load still pending.
    loader->FinishLoads();
    ASSERT_TRUE(RunUntil([&] { return State() == "Menu" && Shown(GameCorePanels::kMenuPanelGuid); }));
    EXPECT_TRUE(Menu()->IsWaitingForCurtain());
}

}  // namespace
}  // namespace zaffle_states_test
