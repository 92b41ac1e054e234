/*
 * Tests the game core module and its menu panel against real containers, storage and user data,
 * with fakes at the edges. The first fixture installs and injects a module, then reads its effects
 * through the fakes: the parameters it adds to analytics, the loading state it waits for and the
 * result screen it opens. The second builds on the shared game states fixture and shows the menu
 * through the panel manager, watching the state proxy and the modules that get requested.
 */
#include "../states/StatesTestSupport.h"

#include "core/modules/loading/ModulesLoader.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/module/GameCoreModule.h"
#include "gamecore/module/GameCorePanels.h"
#include "gamecore/module/IResultScreenController.h"
#include "gamecore/module/MenuPanel.h"
#include "gamecore/states/ILoadingState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "../../core/modules/framework/ModulesFixture.h"
#include "tests/support/modules/ModulesWorld.h"
#include "engine/ui/Button.h"

namespace states_test {
namespace {

// Lets a test decide when loading counts as finished by setting the flag directly.
class FakeLoadingState final : public ILoadingState {
public:
    bool IsComplete() const override { return complete; }
    bool complete = false;
};

class RecordingResultScreen final : public IResultScreenController {
public:
    // Keeps addresses instead of copies, so a test can check that the very same container and
    // session were handed over.
    void Show(engine::DiContainer& container, SessionArgs& args) override {
        containers.push_back(&container);
        sessions.push_back(&args);
    }
    std::vector<engine::DiContainer*> containers;
    std::vector<SessionArgs*> sessions;
};

// The module injected from a container with the profile, a three-level order and fakes.
class GameCoreModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SignalBusInstaller::Install(container);
        container.Bind<IStorage>().FromInstance(m_storage);
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<ILoadingState>().FromInstance(loading);
        container.Bind<IResultScreenController>().FromInstance(results);
        auto levels = std::make_shared<LevelsConfig>();
        // The levels have one, two and three sublevels, so a sublevel id such as "c_2" identifies
        // both the level and the position that were picked.
        levels->Levels = {Entry("a", {"a_1"}), Entry("b", {"b_1", "b_2"}), Entry("c", {"c_1", "c_2", "c_3"})};
        config->SetLevelsConfig(levels);
        container.Bind<GameCoreConfig>().FromInstance(config);
        user = &BindData<User>(container);
        // Everything the module needs is bound before this call; the user is loaded next, so the
        // module is injected with user data already in place.
        container.FinishInstalling();
        user->Load();
        module = &engine::GameObject::Create("GameCore")->AddComponent<GameCoreModule>();
        // Two containers are involved: the module puts its own bindings into moduleContainer and
        // takes its dependencies from container. Keeping them apart lets a test tell which one is
        // passed on.
        module->InstallBindings(moduleContainer);
        module->Inject(container);
    }
    static LevelsConfig::LevelConfig Entry(std::string id, std::vector<std::string> sublevels) {
        LevelsConfig::LevelConfig entry;
        entry.LevelId = std::move(id);
        entry.SubLevels = std::move(sublevels);
        return entry;
    }
    // Runs the one filler the module registered with analytics, as a sender of an event would, and
    // returns the resulting parameters. Without an argument the filler gets null, meaning that the
    // caller has no parameters of its own.
    AnalyticsParameters Filled(const AnalyticsParameters* given = nullptr) {
        EXPECT_EQ(analytics->ParametersFiller().size(), 1u);
        return analytics->ParametersFiller().front()(given);
    }

    // Members are built in this order and destroyed in reverse, so the engine outlives the
    // containers and fakes below it, and the store exists before the storage that refers to it.
    engine::Engine engine;
    engine::PreferenceStore store;
    Storage m_storage{store};
    engine::DiContainer container;
    engine::DiContainer moduleContainer;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeLoadingState> loading = std::make_shared<FakeLoadingState>();
    std::shared_ptr<RecordingResultScreen> results = std::make_shared<RecordingResultScreen>();
    std::shared_ptr<GameCoreConfig> config = std::make_shared<GameCoreConfig>();
    User* user = nullptr;
    GameCoreModule* module = nullptr;
};

TEST_F(GameCoreModuleTest, DefaultParametersNameTheLevelAndSublevelBeingPlayedOrJustCompleted) {
    struct Case {
        const char* what;
        int number, index, sublevel;
        const char* sublevelId;
    };
    // Level numbers count from 1 and indexes from 0. While index 2 is played, number 3 and
    // sublevel 1 give "c_2". Just after completion the index has moved on to 3 and the sublevel is
    // back at 0, yet number 3 still means level c, and its last sublevel "c_3" is reported. In the
    // last case sublevel 5 of level b, which has two, becomes "b_2".
    const Case cases[] = {
        {"playing index 2, sublevel 1", 3, 2, 1, "c_2"},
        {"right after completing index 2", 3, 3, 0, "c_3"},
        {"a sublevel past the end is clamped", 2, 1, 5, "b_2"},
    };
    for (const Case& c : cases) {
        user->Data().CurrentLevelNumber = c.number;
        user->Data().CurrentLevelIndex.SetValue(c.index);
        user->Data().CurrentSubLevel.SetValue(c.sublevel);
        AnalyticsParameters filled = Filled();
        EXPECT_EQ(ToString(*filled.Find("level_number")), std::to_string(c.number)) << c.what;
        EXPECT_EQ(ToString(*filled.Find("sublevel_id")), c.sublevelId) << c.what;
    }
}

TEST_F(GameCoreModuleTest, DefaultParametersOverwriteAndKeepTheCallersOwn) {
    user->SetCoinsCount(125.5);
    // "coins" collides with a default parameter and "placement" does not: the user's 125.5
    // replaces the given 1.0, while "placement" survives and stays first in the order.
    AnalyticsParameters given{{"placement", std::string("menu")}, {"coins", 1.0}};
    AnalyticsParameters filled = Filled(&given);
    EXPECT_EQ(ToString(*filled.Find("placement")), "menu");
    EXPECT_EQ(ToString(*filled.Find("coins")), "125.5");
    EXPECT_EQ(filled.begin()->first, "placement");
}

TEST_F(GameCoreModuleTest, HoldsTheLoadingScreenUntilTheLoadingStateIsLeft) {
    EXPECT_TRUE(module->NeedWaitLoadingScreen());
    // Nothing tells the module about this change, so the answer must be read from the loading
    // state on each call.
    loading->complete = true;
    EXPECT_FALSE(module->NeedWaitLoadingScreen());
}

TEST_F(GameCoreModuleTest, ShowResultOpensTheResultScreenWithTheModulesContainer) {
    SessionArgs session;
    module->ShowResult(session);
    ASSERT_EQ(results->sessions.size(), 1u);
    EXPECT_EQ(results->sessions[0], &session);
    // It is the container given to InstallBindings, not the one the module was injected from.
    EXPECT_EQ(results->containers[0], &moduleContainer);
}

// The menu panel from its real template, shown through the panel manager.
class MenuPanelTest : public GameStatesFixture {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the modules are installed into the container
        // it prepares.
        GameStatesFixture::SetUp();
        modules.Install(container);
    }
    engine::ObjectTemplate MenuTemplate() override { return GameCorePanels::MenuTemplate(); }
    // Opens the menu and runs the engine until the show command has completed, since the panel is
    // looked up only afterwards. The result can be null, which is why callers check it.
    MenuPanel* Show(bool levelCompleted) {
        auto command = ui->ShowPanel(kMenuGuid, std::make_shared<MenuPanelData>(levelCompleted), &container);
        engine.RunUntil([&] { return command->IsCompleted(); }, 300);
        return ui->TryGetPanel<MenuPanel>();
    }
    varno::testing::ModulesWorld modules;
};

TEST_F(MenuPanelTest, StartButtonCompletesTheMenuState) {
    Start();
    int completes = 0;
    // Counting the events, rather than setting a flag, also catches a click that would complete
    // the state twice.
    proxy->OnStateCompleteEvent.Subscribe([&] { ++completes; });
    MenuPanel* panel = Show(false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->ButtonFields().at("m_startButton"), nullptr);
    panel->ButtonFields().at("m_startButton")->Click();
    EXPECT_EQ(completes, 1);
}

TEST_F(MenuPanelTest, AfterACompletedLevelItAsksForRateUsOnlyWhereItIsConfigured) {
    Start();
    ASSERT_NE(Show(true), nullptr);
    EXPECT_TRUE(modules.showFactory->names.empty());  // no module of that name is configured
    // The panel is hidden and a few frames are run so that the next Show opens the menu again with
    // its new data.
    ui->HidePanel(kMenuGuid, {}, true);
    engine.RunFrames(5);

    // From here the module is configured, so the two remaining shows differ only in whether a
    // level was completed. The recorded names accumulate over the test; a single entry at the end
    // proves that just the last show made a request.
    modules.loaderConfigs->SetConfigs({varno::testing::MakeConfig("RateUsModule")});
    ASSERT_NE(Show(false), nullptr);
    EXPECT_TRUE(modules.showFactory->names.empty());
    ui->HidePanel(kMenuGuid, {}, true);
    engine.RunFrames(5);
    ASSERT_NE(Show(true), nullptr);
    EXPECT_EQ(modules.showFactory->names, std::vector<std::string>{"RateUsModule"});
}

}  // namespace
}  // namespace states_test
