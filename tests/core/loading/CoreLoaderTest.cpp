/*
 * Runs the program's start-up without a window, from the start scene to the game scene, and checks
 * each stage. Boot installs the test's waiters and sub-loaders, registers the scenes and loads the
 * start scene; frames then take the loader through an optional splash, the waiters, the
 * sub-loaders and the change of scene. The target on the bar tells the stage: 0.25 for the
 * waiters, 0.55 when the sub-loaders are asked, 1 at the end. Services must be added before Boot,
 * and the process-wide state is reset around each test.
 */
#include "core/loading/CoreLoader.h"

#include "LoadingTestDoubles.h"
#include "core/loading/AppSubLoadersController.h"
#include "core/loading/LoadingLogoConfig.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/loading/StartScene.h"
#include "core/services/installers/CoreLoadingInstaller.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace varno;
using namespace varno::engine;
using varno::testing::Journal;
using varno::testing::TestSubLoader;
using varno::testing::TestWaiter;
using ::testing::ElementsAre;

namespace {

// Binds what the test's services would: waiters and sub-loaders.
class ServicesInstaller : public Installer {
public:
    // Filled by the test before Boot, since InstallBindings goes through both lists once when it
    // runs.
    std::vector<std::shared_ptr<IWaiter>> waiters;
    std::vector<std::shared_ptr<IAppSubLoader>> subLoaders;
    void InstallBindings() override {
        // Bound in the order they were added, not by their Order; sorting is left to the start-up
        // under test.
        for (auto& w : waiters) Container().Bind<IWaiter>().FromInstance(w);
        for (auto& s : subLoaders) Container().Bind<IAppSubLoader>().FromInstance(s);
    }
};

// The program's start-up, headless: the application context arranged by the core
// installers, the start scene and (unless told otherwise) an empty game scene.
struct StartUpFixture : ::testing::Test {
    // Declared first, as the scene manager below is a reference into it.
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
    std::shared_ptr<ServicesInstaller> services = std::make_shared<ServicesInstaller>();
    Journal journal;
    int gameSceneLoads = 0;

    void SetUp() override {
        ProjectContext::Reset();
        Resources::Reset();
        RuntimeInitialize::Reset();
        CoreLoadingInstaller::RegisterRuntimeInitialize();
        // Registration has to come first, so that the run finds the core installers' entry and
        // arranges the application context.
        RuntimeInitialize::Run();
        // Comes after the resource reset, which would otherwise drop the registered logo
        // configuration again.
        UseBrand(false);
        // Counts loads of build index 1 by whoever asks for them, so tests can also rule out a
        // second load.
        scenes.sceneLoaded.Subscribe([this](Scene scene, LoadSceneMode) {
            if (scene.buildIndex() == 1) ++gameSceneLoads;
        });
    }
    void TearDown() override {
        // These outlive the fixture's engine, so they are cleared here for the next test as well.
        ProjectContext::Reset();
        Resources::Reset();
        RuntimeInitialize::Reset();
    }

    // Puts a configuration made in code in place of the one on disk, so tests do not depend on the
    // shipped flag.
    void UseBrand(bool brand) {
        auto config = std::make_shared<LoadingLogoConfig>();
        config->SetUseTolvexLoadings(brand);
        Resources::Register("LoadingLogoConfig", config);
    }
    // A waiter succeeds at once by default; false makes it fail, and std::nullopt leaves it open
    // for Finish.
    std::shared_ptr<TestWaiter> AddWaiter(std::string name, int order, std::optional<bool> result = true) {
        auto waiter = std::make_shared<TestWaiter>(std::move(name), order, journal, result);
        services->waiters.push_back(waiter);
        return waiter;
    }
    std::shared_ptr<TestSubLoader> AddSubLoader(float progress = 0.0f) {
        auto subLoader = std::make_shared<TestSubLoader>();
        subLoader->SetProgress(progress);
        services->subLoaders.push_back(subLoader);
        return subLoader;
    }
    // The start scene is registered first and so gets build index 0, the game scene index 1.
    // Leaving out the second gives a build with one scene.
    void Boot(bool withGameScene = true) {
        ProjectContext::Instance().SetNormalInstallers({services});
        RegisterStartScene(scenes);
        if (withGameScene) RegisterGameScene(scenes);
        scenes.LoadScene(0);
    }

    // Found by name across scenes, so it still works after the object has left the start scene.
    GameObject& Root() { return *GameObject::Find(StartSceneObjects::CoreLoader); }
    LoadingScreenController& Screen() {
        return *Root().FindChild(StartSceneObjects::LoadingScreen)->GetComponent<LoadingScreenController>();
    }
    SplashScreenController& Splash() {
        return *Root().FindChild(StartSceneObjects::Splash)->GetComponent<SplashScreenController>();
    }
    GameObject& Camera() { return *Root().FindChild(StartSceneObjects::Camera); }
    AppSubLoadersController& SubLoaders() {
        return ProjectContext::Instance().Container().Resolve<AppSubLoadersController>();
    }
    bool StartSceneLoaded() { return scenes.GetSceneByBuildIndex(0).isLoaded(); }
    // The loader hides its camera as its last step, so tests wait for that as the end of start-up.
    bool Done() { return !Camera().activeSelf(); }
};

}  // namespace

TEST_F(StartUpFixture, WithoutWaitersTheTargetGoesFromTheWaitersBandToTheSubLoadersBandInOneStep) {
    auto subLoader = AddSubLoader();
    float targetWhenAsked = -1.0f, shownWhenAsked = -1.0f;
    std::int64_t frameWhenAsked = -1;
    // Samples the bar from inside the request for the sub-loader's command, the one moment when
    // the waiters are done and no sub-loader has run.
    subLoader->onGetLoader = [&] {
        targetWhenAsked = Screen().Progress();
        shownWhenAsked = Screen().PercentValue();
        frameWhenAsked = engine.Time().frameCount;
    };
    Boot();
    engine.Tick();  // the loading screen comes up; LoadApp starts on the next frame
    EXPECT_EQ(frameWhenAsked, -1);
    EXPECT_TRUE(Screen().gameObject().activeSelf());
    engine.Tick();

    // The waiters' step and the request for sub-loaders fall into the same second frame, so an
    // empty waiter list costs no frame of its own.
    EXPECT_EQ(frameWhenAsked, 2);
    EXPECT_FLOAT_EQ(targetWhenAsked, 0.55f);
    EXPECT_FLOAT_EQ(shownWhenAsked, 0.25f);  // jumped to the waiters' target of this same step
    EXPECT_EQ(subLoader->executions, 1);
    subLoader->Finish();
}

TEST_F(StartUpFixture, WaitersHoldTheBarAtTheirBandUntilTheyComplete) {
    auto waiter = AddWaiter("IpApi", -100, std::nullopt);
    auto subLoader = AddSubLoader();
    Boot();
    // Three frames more than start-up needs to get here, so the bar is held by the waiter and not
    // by time.
    engine.RunFrames(5);
    EXPECT_THAT(journal, ElementsAre("IpApi"));
    EXPECT_FLOAT_EQ(Screen().Progress(), 0.25f);
    // Sub-loaders may not start while a waiter is open.
    EXPECT_EQ(subLoader->executions, 0);

    waiter->Finish(true);
    engine.Tick();  // the waiter reports on the first check after it finished
    EXPECT_EQ(subLoader->executions, 1);
    EXPECT_FLOAT_EQ(Screen().Progress(), 0.55f);
    subLoader->Finish();
}

TEST_F(StartUpFixture, WithoutSubLoadersLoadingCompletesAtOnceAndTheGameSceneComesNextStep) {
    Boot();
    engine.RunFrames(2);
    // The combined value stays at 0 with nothing to average; the full bar below comes from the
    // loading being complete.
    EXPECT_EQ(SubLoaders().LoadingProgress().Value(), 0.0f);
    EXPECT_FLOAT_EQ(Screen().Progress(), 1.0f);
    EXPECT_EQ(gameSceneLoads, 0);  // requested, not loaded yet
    engine.Tick();
    EXPECT_EQ(gameSceneLoads, 1);

    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 10));
    // Asked after Done: the start scene is gone by the time the camera is hidden.
    EXPECT_FALSE(StartSceneLoaded());
    EXPECT_EQ(CoreLoader::Instance(), Root().GetComponent<CoreLoader>());
    // The loader's object has moved to a scene that is not unloaded with the start scene, which is
    // why Root still finds it.
    EXPECT_EQ(Root().scene().name(), SceneManager::kSurviveUnloadSceneName);
}

TEST_F(StartUpFixture, TwoSubLoadersCombineIntoTheUpperBand) {
    auto half = AddSubLoader(0.5f);
    auto full = AddSubLoader(1.0f);
    Boot();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(SubLoaders().LoadingProgress().Value(), 0.75f);
    // The mean fills the band from 0.55 to 1: 0.55 + 0.45 * 0.75 = 0.8875.
    EXPECT_NEAR(Screen().Progress(), 0.8875f, 1e-6f);

    half->SetProgress(1.0f);
    // The bar follows at once, without a tick: the mean is now 1, and 0.55 + 0.45 * 1 = 1.
    EXPECT_FLOAT_EQ(Screen().Progress(), 1.0f);
    half->Finish();
    full->Finish();
    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 10));

    // Disposed: the bar no longer follows the sub-loaders.
    half->SetProgress(0.0f);
    // Still the last value; if it were followed, the mean would drop to (0 + 1) / 2 = 0.5.
    EXPECT_FLOAT_EQ(SubLoaders().LoadingProgress().Value(), 1.0f);
}

TEST_F(StartUpFixture, AFailingWaiterSkipsTheRestAndStartUpGoesOn) {
    AddWaiter("Consent", -90);
    // Second by order (-90, -45, -40), so one waiter runs before the failure and one is skipped
    // after it.
    AddWaiter("Ads", -45, false);
    AddWaiter("RemoteConfig", -40);
    auto subLoader = AddSubLoader();
    LogCapture log;
    Boot();
    // The sub-loader running shows that start-up went past the failed waiter sequence.
    ASSERT_TRUE(engine.RunUntil([&] { return subLoader->Running(); }, 20));
    EXPECT_THAT(journal, ElementsAre("Consent", "Ads"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence command failed."));

    subLoader->Finish(false);  // a failed sub-loader does not stop it either
    EXPECT_TRUE(engine.RunUntil([&] { return Done(); }, 10));
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(StartUpFixture, TheBrandPlaysTheSplashBeforeTheLoadingScreen) {
    UseBrand(true);
    Boot();
    engine.Tick();
    EXPECT_TRUE(Splash().gameObject().activeSelf());
    EXPECT_TRUE(Splash().IsShow());
    EXPECT_FALSE(Screen().gameObject().activeSelf());

    // Starts at 1 for the tick above; the limit of 1000 ends the loop if the screen never appears.
    int frames = 1;
    while (!Screen().gameObject().activeSelf() && frames < 1000) {
        engine.Tick();
        ++frames;
    }
    EXPECT_GE(frames, 150);  // 2.5 s at 60 frames a second
    // Leaves four frames for the steps around the splash.
    EXPECT_LE(frames, 154);
    EXPECT_FALSE(Splash().gameObject().activeSelf());
    // These parts of the loading screen are shown with the brand and hidden without it.
    for (const char* part : {"GameIcon", "TolvexLogo", "GameName"})
        EXPECT_TRUE(Screen().gameObject().FindChild(part)->activeSelf()) << part;

    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 10));
    // With the brand the loader takes its screen down.
    EXPECT_FALSE(Screen().gameObject().activeSelf());
    // The text can be read although the screen is hidden, and shows that the bar had reached the
    // end before it was taken down.
    EXPECT_EQ(Root().FindChild("LoadingScreen/Percent")->GetComponent<Text>()->text(), "100%");
}

TEST_F(StartUpFixture, WithoutTheBrandThereIsNoSplashAndTheScreenIsLeftRunning) {
    Boot();
    engine.Tick();
    EXPECT_FALSE(Splash().gameObject().activeSelf());
    EXPECT_TRUE(Screen().gameObject().activeSelf());
    for (const char* part : {"GameIcon", "TolvexLogo", "GameName"})
        EXPECT_FALSE(Screen().gameObject().FindChild(part)->activeSelf()) << part;

    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 10));
    // Without the brand the end of start-up hides the camera but leaves the screen up and
    // updating.
    EXPECT_TRUE(Screen().gameObject().activeSelf());
    EXPECT_TRUE(Screen().IsUpdating());
}

TEST_F(StartUpFixture, AOneSceneBuildStaysOnTheLoadingScreenAtFullProgress) {
    UseBrand(true);
    // No scene is registered at index 1, so there is nothing to change to.
    Boot(false);
    // About twice the length of the splash, so loading has long finished when the state is
    // checked.
    engine.RunFrames(300);
    EXPECT_FLOAT_EQ(Screen().Progress(), 1.0f);
    EXPECT_TRUE(Screen().gameObject().activeSelf());
    // The loader's final hiding does not happen: without a next scene, screen, camera and start
    // scene all stay.
    EXPECT_TRUE(Camera().activeSelf());
    EXPECT_TRUE(StartSceneLoaded());
}

TEST_F(StartUpFixture, AGameSceneAlreadyLoadedIsNotLoadedAgain) {
    Boot();
    // Loaded beside the start scene before the loader gets to its scene change, so it finds the
    // game scene present.
    scenes.LoadScene(1, LoadSceneMode::Additive);
    ASSERT_EQ(gameSceneLoads, 1);
    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 10));
    EXPECT_EQ(gameSceneLoads, 1);
    // Skipping the load does not skip the unloading of the start scene.
    EXPECT_FALSE(StartSceneLoaded());
    EXPECT_TRUE(scenes.GetSceneByBuildIndex(1).isLoaded());
}

TEST_F(StartUpFixture, WhenASubLoaderHasUnloadedTheStartSceneTheLoaderOnlyHides) {
    UseBrand(true);
    auto subLoader = AddSubLoader();
    Boot();
    // The splash alone takes about 150 frames here, hence the larger limit.
    ASSERT_TRUE(engine.RunUntil([&] { return subLoader->Running(); }, 300));
    // Loaded before the start scene is unloaded, so one ordinary scene stays loaded throughout.
    scenes.LoadScene(1, LoadSceneMode::Additive);
    auto unload = scenes.UnloadSceneAsync(0);
    ASSERT_TRUE(engine.RunUntil([&] { return unload->IsDone(); }, 5));
    // The loader's objects outlived the start scene and still show, because the sub-loader is not
    // finished.
    EXPECT_TRUE(Camera().activeSelf());

    subLoader->Finish();
    engine.Tick();  // the completion poll: hidden at once, with no scene change
    EXPECT_FALSE(Camera().activeSelf());
    EXPECT_FALSE(Screen().gameObject().activeSelf());
    engine.RunFrames(3);
    // The one load is the test's own; the loader asked for none.
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(StartUpFixture, ALaterLoaderDestroysItsOwnObjectAndDoesNothingElse) {
    AddWaiter("IpApi", -100);
    Boot();
    ASSERT_TRUE(engine.RunUntil([&] { return Done(); }, 20));
    CoreLoader* first = CoreLoader::Instance();
    ASSERT_NE(first, nullptr);

    // Additive, so the second loader arrives while the first one still exists.
    Scene again = scenes.LoadScene(0, LoadSceneMode::Additive);
    ASSERT_EQ(again.rootCount(), 1);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(again.rootCount(), 0);  // gone with its screens and camera
    // The first loader remains the instance; the newcomer neither replaces nor clears it.
    EXPECT_EQ(CoreLoader::Instance(), first);
    EXPECT_EQ(scenes.FindObjectsOfType<CoreLoader>(true).size(), 1u);
    engine.RunFrames(5);
    // A single entry after five more frames: the second loader did not run the waiters again, nor,
    // by the count below, load the game scene again.
    EXPECT_THAT(journal, ElementsAre("IpApi"));
    EXPECT_EQ(gameSceneLoads, 1);
}
