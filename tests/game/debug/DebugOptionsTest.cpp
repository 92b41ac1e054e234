/*
 * Drives the debug console by option name, setting values and pressing buttons, and checks what
 * reaches the services of the level behind them. The fixture owns an engine and its console, and
 * its Register helper ties a set of level services to an owner object whose life stands for the
 * level's. Displayed values refresh on engine frames, so tests run frames between a change and the
 * check of what is shown. A derived fixture fills the asset catalogue for the check of level
 * resources and for reloading a level through a real loader.
 */
#include "engine/assets/ContentFailure.h"
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/debug/CrashlyticsTester.h"
#include "game/debug/CustomDebugGame.h"
#include "game/debug/DebugGame.h"
#include "game/debug/DebugTools.h"
#include "game/debug/LevelDebugRegistration.h"
#include "gamecore/levels/UserExtension.h"
#include "tests/game/debug/DebugTestSupport.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class DebugOptionsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Taken from the engine, so it has to be declared after it. Members are destroyed in reverse
    // order, which also means the level's services go before the engine does.
    engine::DebugConsole& console = engine.Get<engine::DebugConsole>();
    LevelServices level;
    // Filled by the first registration and left alone by later ones. It does not keep the
    // CustomDebugGame alive, so tests lock it before use.
    std::weak_ptr<CustomDebugGame> slot;
    std::shared_ptr<int> levelObject = std::make_shared<int>(0);  // stands for the level's lifetime

    // The owner decides how long the DebugGame counts: when the last pointer to it goes, that
    // game's options leave the console. Tests drop the returned pointer and the options go on
    // working, so the result is not what keeps them alive.
    std::shared_ptr<DebugGame> Register(LevelServices& services, const std::shared_ptr<int>& owner) {
        return RegisterLevelDebugOptions(services.container, owner, slot);
    }
    // Counts from 0, while the level number options count from 1: number 5 is index 4.
    int Index(const LevelServices& services) const { return services.user->Data().CurrentLevelIndex.Value(); }
};

TEST_F(DebugOptionsTest, LevelNumberMovesTheIndexAndTheShownLevelIdFollowsOnTheNextFrame) {
    Register(level, levelObject);
    EXPECT_TRUE(console.IsStarted());
    EXPECT_EQ(console.DisplayedValue("Game.LevelNumber"), "1");
    EXPECT_EQ(console.DisplayedValue("Game.LevelId"), "a");

    console.Set("Game.LevelNumber", "5");
    EXPECT_EQ(Index(level), 4);
    // The level started next is the fifth level's sublevel.
    EXPECT_EQ(varno::UserExtension::GetTargetLevelId(*level.user, *level.gameCore), "e_1");
    // Get reads the new value at once, while the displayed one waits for a frame.
    EXPECT_EQ(console.Get("Game.LevelId"), "e");
    EXPECT_EQ(console.DisplayedValue("Game.LevelId"), "a");  // not yet refreshed
    engine.Tick();
    EXPECT_EQ(console.DisplayedValue("Game.LevelId"), "e");
    EXPECT_EQ(console.DisplayedValue("Game.SubLevelIds"), "e_1\n\re_2");
    // The option without a prefix is a second way to the same index, and shows index 4 as 5 too.
    EXPECT_EQ(console.DisplayedValue("LevelNumber"), "5");

    // A change from the game itself (a level completed) is picked up the same way.
    level.user->Data().CurrentLevelIndex.SetValue(1);
    engine.RunFrames(2);
    EXPECT_EQ(console.DisplayedValue("Game.LevelNumber"), "2");
    EXPECT_EQ(console.DisplayedValue("Game.LevelId"), "b");
}

TEST_F(DebugOptionsTest, AdsAnalyticsUserAndLevelResultOptionsReachTheContainersServices) {
    Register(level, levelObject);
    for (const char* button : {"ShowRewardedVideo", "DisplayBanner", "HideBanner", "ShowInterstitial", "ClearInterstitialTimer"})
        console.Press(std::string("Ads.") + button);
    // The same names as the buttons pressed above but for the first: ShowRewardedVideo reaches the
    // service as TryShowRewardedVideo.
    for (const char* call : {"TryShowRewardedVideo", "DisplayBanner", "HideBanner", "ShowInterstitial", "ClearInterstitialTimer"})
        EXPECT_EQ(level.ads->Calls(call), 1) << call;
    // Without callbacks and without a placement.
    ASSERT_EQ(level.ads->rewardedRequests.size(), 1u);
    EXPECT_FALSE(level.ads->rewardedRequests[0].AnyCallback());
    EXPECT_EQ(level.ads->placements, (std::vector<std::string>{"", ""}));
    console.Set("Ads.IsSkipRewardedVideo", "true");
    console.Set("Ads.IsSkipInterstitial", "true");
    EXPECT_TRUE(level.ads->IsSkipRewardedVideo() && level.ads->IsSkipInterstitial());
    EXPECT_EQ(console.Get("Ads.IsSkipInterstitial"), "true");

    console.Press("Analytics.TestEvent");
    ASSERT_EQ(level.analytics->events.size(), 1u);
    const auto& sent = level.analytics->events[0];
    EXPECT_EQ(sent.name, "test_event");
    EXPECT_FALSE(sent.hadParameters);
    EXPECT_EQ(sent.type, varno::AnalyticsType::All);
    EXPECT_TRUE(sent.trackDefaultParams);

    console.Press("Game.CompleteLevel");
    console.Press("Game.FailLevel");
    // A second press sets the expected number of fails apart from the other two counts, so a fail
    // button wired to completing or restarting would show.
    console.Press("Game.FailLevel");
    console.Press("Game.RestartLevel");
    EXPECT_EQ(level.levelResult->completes, 1);
    EXPECT_EQ(level.levelResult->fails, 2);
    EXPECT_EQ(level.levelResult->restarts, 1);

    console.Set("User.CoinsCount", "250.5");
    // 250.5 has an exact binary form, so comparing the doubles for equality holds.
    EXPECT_EQ(level.user->CoinsCount(), 250.5);
    const std::string stored = level.prefs.GetString(std::string(varno::User::FullName));
    EXPECT_NE(stored.find("250.5"), std::string::npos) << stored;  // saved at once
}

TEST_F(DebugOptionsTest, ValuesTheGameCannotHoldAreRefusedAndChangeNothing) {
    Register(level, levelObject);
    // Known good values come first, so each refusal below can be held against 40 coins and index
    // 2, which is level number 3.
    console.Set("User.CoinsCount", "40");
    console.Set("Game.LevelNumber", "3");
    const std::pair<const char*, const char*> bad[] = {
        {"User.CoinsCount", "-5"}, {"User.CoinsCount", "1e300"}, {"Game.LevelNumber", "0"},
        {"Game.LevelNumber", "-1"}, {"LevelNumber", "0"},
    };
    for (const auto& [option, value] : bad) {
        // The refusal comes out of Set as an exception. Both values are compared after each
        // attempt, so a write made before the range check would be caught.
        EXPECT_THROW(console.Set(option, value), engine::DebugConsoleError) << option << "=" << value;
        EXPECT_EQ(level.user->CoinsCount(), 40.0);
        EXPECT_EQ(Index(level), 2);
    }
    console.Set("Game.LevelNumber", "1");  // the bounds themselves are fine
    console.Set("User.CoinsCount", "0");
    EXPECT_EQ(Index(level), 0);
    EXPECT_EQ(level.user->CoinsCount(), 0.0);
}

TEST_F(DebugOptionsTest, OptionsOfMissingServicesAreLeftOut) {
    // An empty container has none of the services that the options work on. The DebugGame must
    // still be built from it and offer fewer options.
    engine::DiContainer bare;
    auto game = bare.Instantiate<DebugGame>();
    console.AddOptionContainer(game);
    EXPECT_FALSE(console.HasOption("Ads.ShowInterstitial"));
    EXPECT_FALSE(console.HasOption("Game.ReloadLevel"));
    EXPECT_FALSE(console.HasOption("Game.FortuneWheelModule"));  // no module controller
    // Pressing an option that was left out is an error, not a silent no-op.
    EXPECT_THROW(console.Press("Game.CompleteLevel"), engine::DebugConsoleError);
}

TEST_F(DebugOptionsTest, EveryLevelAddsADebugGameWhileTheLevelOptionsComeOncePerProcess) {
    LevelServices second;
    auto secondObject = std::make_shared<int>(0);
    Register(level, levelObject);
    // The lock keeps the first object alive, so an equal pointer after the second registration
    // means the same object and not a new one at the same address.
    auto custom = slot.lock();
    ASSERT_NE(custom, nullptr);
    Register(second, secondObject);
    EXPECT_EQ(slot.lock(), custom);
    EXPECT_EQ(console.OptionContainerCount(), 3u);  // two DebugGames and one CustomDebugGame

    console.Set("Game.LevelNumber", "3");  // the newest level answers
    EXPECT_EQ(Index(second), 2);
    EXPECT_EQ(Index(level), 0);
    console.Set("LevelNumber", "4");  // the level options stay with the first level's services
    EXPECT_EQ(Index(level), 3);

    secondObject.reset();  // the second level object is gone
    // With the newest DebugGame gone, the same option name falls back to the first level's: number
    // 2 sets index 1 there.
    console.Set("Game.LevelNumber", "2");
    EXPECT_EQ(Index(level), 1);
    EXPECT_EQ(console.OptionContainerCount(), 2u);
}

TEST_F(DebugOptionsTest, QueuedCommandLineOptionsApplyAfterTheFirstLevelRegisters) {
    // The queue is filled before the options exist. The unknown one sits in the middle to show
    // that its failure does not stop the command after it.
    console.QueueCommand("Game.LevelNumber=3");
    console.QueueCommand("Game.NoSuchOption=1");
    console.QueueCommand("Ads.ShowInterstitial");
    LogCapture log;
    Register(level, levelObject);
    EXPECT_EQ(Index(level), 0);  // not inside the level's own set-up
    engine.Tick();
    EXPECT_EQ(Index(level), 2);
    EXPECT_EQ(level.ads->Calls("ShowInterstitial"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Game.NoSuchOption"), 1);
    // Further frames must not retry the refused command, so its error count stays at one.
    engine.RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Game.NoSuchOption"), 1);
}

// Gives every sublevel in the table a catalogue entry before registering: ten in all, from five
// levels of two. The check thus starts from a complete order, and a test spoils only what it is
// about.
class CheckLevelsResourcesTest : public DebugOptionsTest {
protected:
    void SetUp() override {
        std::vector<std::string> guids;
        for (const auto& entry : level.table->Levels) guids.push_back(entry.AssetGUID());
        Catalogue(guids);
        Register(level, levelObject);
    }
    // Presses the button and runs frames until the check is over.
    void Check() {
        console.Press("Game.CheckLevelsResources");
        // Holds the CustomDebugGame for the whole wait, since the lambda keeps asking it.
        auto custom = slot.lock();
        // The wait is bounded. A fatal failure here leaves only this helper, so the calling test
        // still goes on to its own checks.
        ASSERT_TRUE(engine.RunUntil([&] { return !custom->IsCheckingLevelsResources(); }, 200));
    }
};

TEST_F(CheckLevelsResourcesTest, ACompleteLevelOrderIsGood) {
    LogCapture log;
    Check();
    EXPECT_EQ(log.Count(LogLevel::Info, "<color=#00ff00>levels_config is GOOD!</color>"), 1);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// Plants three different faults in three levels: an id the table lacks, a table entry whose key is
// not a GUID, and a well-formed GUID that the catalogue lacks.
TEST_F(CheckLevelsResourcesTest, EachBadSublevelIsNamedOnceWithItsReason) {
    level.levels->Levels[1].SubLevels[1] = "missing_1";  // not in the table
    level.AddToTable("badkey_1", "not-a-guid");
    level.levels->Levels[2].SubLevels[0] = "badkey_1";
    // SetUp has already built the catalogue, so this GUID gets into the table but has no entry to
    // load from.
    const std::string unknown = GuidOf("uncatalogued_1");
    level.AddToTable("uncatalogued_1", unknown);
    level.levels->Levels[3].SubLevels[0] = "uncatalogued_1";
    LogCapture log;
    Check();
    auto errors = log.Lines(LogLevel::Error);
    // The three findings come as one error line, in the order of their levels, and not as one line
    // each.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0],
              "ERROR: CheckLevelsResources: errorLevels=<color=#ffff00>[missing_1[ec:levels does not contain this "
              "sublevel!], badkey_1[ec:RuntimeKey Is not Valid], <color=#ff00ff>uncatalogued_1</color>[ec:No asset in "
              "the catalogue for key '" + unknown + "']]</color>");
    EXPECT_EQ(log.Count(LogLevel::Error, "[ec:levels does not contain this sublevel!]"), 1);
    EXPECT_FALSE(log.Contains("levels_config is GOOD!"));
    EXPECT_FALSE(engine.Get<engine::ContentFailure>().First()) << "a check only reports: the run goes on";

    // The store's own reporting is back once the check is over.
    log.Clear();
    engine::AssetStore::Current().LoadAssetAsync<engine::TextAsset>("nothing-here");
    engine.RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "No asset in the catalogue for key 'nothing-here'"), 1);
}

TEST_F(CheckLevelsResourcesTest, WithoutTheGameCoreConfigurationItSaysSoAndStops) {
    engine::DiContainer bare;
    auto custom = bare.Instantiate<CustomDebugGame>();
    LogCapture log;
    // Called directly, not by a button: this object comes from an empty container and was not
    // added to the console.
    custom->CheckLevelsResources();
    EXPECT_EQ(log.Count(LogLevel::Error, "ERROR: CustomDebugGame -> GameCoreConfig is NULL!"), 1);
    // No frame has run since the call, so the check has to give up within it and leave no running
    // state behind.
    EXPECT_FALSE(custom->IsCheckingLevelsResources());
}

// A level object that only counts how often it is set up.
class CountingLevel : public varno::LevelInfo {
public:
    int initialized = 0;
    // Counts the call and then passes the configuration on, so the level is still set up as a
    // plain LevelInfo.
    void Initialize(std::shared_ptr<varno::LevelConfig> config) override {
        ++initialized;
        LevelInfo::Initialize(std::move(config));
    }
};

TEST_F(CheckLevelsResourcesTest, ReloadLevelShowsTheCurrentSublevelAndHidesAnotherFirst) {
    // Catalogue() makes its entries with the name "Level", so a template has to be registered
    // under that name before the loader can build one.
    engine.Get<engine::TemplateRegistry>().Register(engine::ObjectTemplate{
        "Level", {}, [](const engine::ObjectTemplate& t, engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(t.name, parent);
            root->AddComponent<CountingLevel>();
            return root;
        }});
    engine::GameObject* root = engine::GameObject::Create("LevelRoot");
    auto* loader = &engine::GameObject::Create("Loader")->AddComponent<varno::LevelLoader>();
    loader->Inject(level.container);
    loader->SetLevelRoot(&root->transform());
    // The level's container hands the loader to the options.
    engine::DiContainer levelContainer(&level.container);
    // The loader is bound in a child of the level's container. The child adds only this binding,
    // and the other services come from its parent.
    levelContainer.Bind<varno::LevelLoader>().FromInstance(*loader);
    Register(level, levelObject);
    auto game = levelContainer.Instantiate<DebugGame>();
    // Added after the DebugGame from Register, which has no loader. The newest one answers, so
    // Game.ReloadLevel goes to the game that can reach the loader.
    console.AddOptionContainer(game);

    bool shown = false;
    loader->Show("a_1", [&](varno::LevelInfo*) { shown = true; });
    ASSERT_TRUE(engine.RunUntil([&] { return shown; }, 30));
    // Sublevel indexes count from 0: 1 is "a_2", while "a_1" is the one on show.
    level.user->Data().CurrentSubLevel.SetValue(1);
    console.Press("Game.ReloadLevel");
    ASSERT_TRUE(engine.RunUntil([&] { return loader->IsLevelShowed() && loader->CurrentLevelId() == "a_2"; }, 30));

    level.user->Data().CurrentSubLevel.SetValue(5);  // past the level's sublevels
    LogCapture log;
    console.Press("Game.ReloadLevel");
    EXPECT_EQ(log.Count(LogLevel::Error, "has no sublevel 5"), 1);
    // Gives a load started by mistake some time to show; "a_2" has to stay.
    engine.RunFrames(3);
    EXPECT_EQ(loader->CurrentLevelId(), "a_2");
}

TEST_F(DebugOptionsTest, TheCrashTesterThrowsOnItsFirstFrameAndEvery61stWhileTheGameGoesOn) {
    auto tools = std::make_shared<DebugTools>();
    console.AddOptionContainer(tools);
    engine.Get<engine::SceneManager>();
    LogCapture log;
    console.Press("Tools.TestCrash");
    std::vector<int> errorFrames;
    for (int frame = 1; frame <= 130; ++frame) {
        // Comparing the count before and after a single tick ties each error to its frame.
        int before = log.Count(LogLevel::Error, "test exception please ignore");
        engine.Tick();
        if (log.Count(LogLevel::Error, "test exception please ignore") > before) errorFrames.push_back(frame);
    }
    // The first throw comes in frame 1, the next at 1 + 61 = 62 and then at 62 + 61 = 123. A
    // fourth would come at 184, beyond the 130 frames run here.
    EXPECT_EQ(errorFrames, (std::vector<int>{1, 62, 123}));
    // The tester is still in the scene after three throws: an exception in its update is logged
    // and does not remove it.
    auto* object = engine::GameObject::Find(std::string(DebugTools::kTesterObjectName));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<CrashlyticsTester>(), nullptr);
}

}  // namespace
}  // namespace zaffle::test
