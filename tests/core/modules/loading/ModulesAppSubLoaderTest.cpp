/*
 * Runs the application's whole module loading step and checks its progress values, the show of the
 * main module and the unloading of the start scene. The fixture binds a preload command that
 * completes at once, loads the start scene, and collects the progress that the loader reports. Run
 * executes the loader over engine frames, and the tests compare frame numbers to see whether a
 * module that holds the loading screen delays the show. The last test calls the localization step
 * alone.
 */
#include "LoadingFixture.h"

#include "core/modules/framework/IModuleLoadingWaiter.h"
#include "core/modules/loading/ApplicationSettings.h"
#include "core/modules/loading/ModulesAppSubLoader.h"
#include "engine/l10n/LocalizationManager.h"

#include <cmath>
#include <cstdlib>

namespace varno::testing {
namespace {

// Completes inside Execute, so preloading takes no frames and needs no assets.
class InstantPreload final : public PreloadAssetsCommand {
public:
    void Execute() override { OnCompleted(true); }
};

class HoldingModule final : public Module, public IModuleLoadingWaiter {
public:
    using ClassChain = std::tuple<HoldingModule>;
    using Interfaces = std::tuple<IModuleLoadingWaiter>;
    // Static because the scene creates the module during the load, when a test has no instance to
    // set up. The value outlives a test, so each test of the fixture sets it first.
    static inline int framesToHold = 0;
    // Every call counts down. Starting from 3, the calls see 3, 2 and 1 and answer true, then see
    // 0 and answer false; with one call per frame the show comes three frames late.
    bool NeedWaitLoadingScreen() override { return framesToHold-- > 0; }

protected:
    void BindClassChain(engine::DiContainer& c) override { BindChain<HoldingModule>(c); }
};

class ModulesAppSubLoaderTest : public LoadingFixture {
protected:
    void ExtraBindings(engine::DiContainer& c) override {
        c.BindFactory<PreloadAssetsCommand, PreloadAssetsCommand::Factory>().FromMethod(
            [](engine::DiContainer&) -> std::shared_ptr<PreloadAssetsCommand> { return std::make_shared<InstantPreload>(); });
        c.Bind<ModulesAppSubLoader>().AsCached();
    }
    void SetUp() override {
        LoadingFixture::SetUp();
        Scenes().RegisterBuildScene("Start", [](engine::Scene&) { engine::GameObject::Create("Loader"); });
        Scenes().RegisterScene("Game", [](engine::Scene&) {
            engine::GameObject::Create("Game")->AddComponent<HoldingModule>();
        });
        // The configs, the main module and the start scene are all in place before Finish, and the
        // loader is resolved after it.
        auto game = MakeConfig("HoldingModule", LoadingModuleConfig::Mode::LoadOnStart);
        game->SetScenes({{"Game"}});
        loaderConfigs->SetConfigs({game});
        loaderConfigs->SetMainModuleConfig(game);
        Scenes().LoadScene(0);
        Finish();
        subLoader = &app.Resolve<ModulesAppSubLoader>();
        watching = subLoader->LoadingProgress().Subscribe([this](const float& p) { progress.push_back(p); });
    }
    // Runs the loader; returns the frame in which it completed.
    std::int64_t Run() {
        // Stays -1 when the loader has not completed within 50 frames, which is why callers assert
        // that the result is at least 0.
        std::int64_t doneFrame = -1;
        auto command = subLoader->GetLoader();
        command->Completed.Subscribe([&](ICommand&, bool ok) {
            EXPECT_TRUE(ok);
            doneFrame = engine::Time::FrameCount();
        });
        command->Execute();
        engine.RunUntil([&] { return doneFrame >= 0; }, 50);
        return doneFrame;
    }

    ModulesAppSubLoader* subLoader = nullptr;
    std::vector<float> progress;
    engine::Subscription watching;
};

TEST_F(ModulesAppSubLoaderTest, ShowsTheMainModuleAndReportsTheProgressSteps) {
    HoldingModule::framesToHold = 0;
    std::int64_t sequenceDone = -1, shownFrame = -1;
    // Only one module is loaded here, so the frame in which it is added stands for the end of
    // loading.
    controller->ModuleAddedEvent.Subscribe([&](Module&) { sequenceDone = engine::Time::FrameCount(); });
    app.Resolve<engine::SignalBus>().Subscribe<ShowModuleSignal>([&] { shownFrame = engine::Time::FrameCount(); });

    ASSERT_GE(Run(), 0);

    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.75f, 0.95f, 1.0f}));
    // Seen by the core loader as 0.55 + 0.45 * p.
    std::vector<double> bar;
    // Skips the leading 0.0, which leaves four values to match the four expected. The first is
    // 0.55 + 0.45 * 0.45 = 0.7525.
    for (float p : std::vector<float>(progress.begin() + 1, progress.end())) bar.push_back(0.55 + 0.45 * p);
    const double expected[] = {0.7525, 0.8875, 0.9775, 1.0};
    // The progress values are floats widened to double, so they match only within a small
    // tolerance.
    for (std::size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], expected[i], 1e-6);

    EXPECT_EQ(showFactory.names, std::vector<std::string>{"HoldingModule"});
    EXPECT_EQ(shownFrame, sequenceDone) << "no module holds the screen: shown in the frame loading completed";
    EXPECT_FALSE(Scenes().GetSceneByBuildIndex(0).isLoaded()) << "the start scene is unloaded";
    EXPECT_EQ(ApplicationSettings::TargetFrameRate(), 60);
    EXPECT_EQ(ApplicationSettings::VSyncCount(), 0);
}

TEST_F(ModulesAppSubLoaderTest, AModuleHoldingTheLoadingScreenDelaysTheShow) {
    HoldingModule::framesToHold = 3;
    std::int64_t sequenceDone = -1, shownFrame = -1;
    controller->ModuleAddedEvent.Subscribe([&](Module&) { sequenceDone = engine::Time::FrameCount(); });
    app.Resolve<engine::SignalBus>().Subscribe<ShowModuleSignal>([&] { shownFrame = engine::Time::FrameCount(); });

    ASSERT_GE(Run(), 0);
    EXPECT_EQ(shownFrame, sequenceDone + 3);
}

TEST_F(ModulesAppSubLoaderTest, AStartSceneUnloadedAlreadyIsLeftAlone) {
    HoldingModule::framesToHold = 0;
    // Game is loaded beside the start scene first, so that a scene remains when the start scene is
    // unloaded.
    Scenes().LoadScene("Game", engine::LoadSceneMode::Additive);
    auto unload = Scenes().UnloadSceneAsync(0);
    engine.RunUntil([&] { return unload->IsDone(); }, 5);
    // Makes sure that the loader really meets a start scene that is already gone; otherwise the
    // test would prove nothing.
    ASSERT_FALSE(Scenes().GetSceneByBuildIndex(0).isLoaded());

    // Created only now, so that it captures the messages of the run and not those of the
    // preparation.
    engine::LogCapture log;
    ASSERT_GE(Run(), 0);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(ModulesAppSubLoaderTest, ADeviceLanguageWithoutTranslationSelectsEnglish) {
    HoldingModule::framesToHold = 0;
    auto& localization = engine::LocalizationManager::Current();
    // The manager is shared through Current, so sources left by earlier code are removed before
    // the two test languages are added.
    localization.ClearSources();
    auto source = std::make_shared<engine::LanguageSource>("Texts");
    source->SetTerm({"en", "English"}, "Play", "Play");
    source->SetTerm({"de", "German"}, "Play", "Spielen");
    localization.AddSource(source);
    // Makes the inherited InitLocalization callable from the test without running the whole
    // loader.
    struct Localizing : ModulesAppSubLoader {
        using ModulesAppSubLoader::InitLocalization;
    };
    auto loader = app.Instantiate<Localizing>();

    // No term exists for tlh, so English is chosen. For de_DE.UTF-8 the region and encoding must
    // be ignored to find de.
    for (auto [device, expected] : {std::pair{"tlh", "English"}, std::pair{"de_DE.UTF-8", "German"}}) {
        setenv("LANGUAGE", device, 1);
        // Each round starts from English, so German in the second round can only come from the
        // call under test.
        localization.SetLanguage("en");
        loader->InitLocalization();
        EXPECT_EQ(localization.CurrentLanguage(), expected) << device;
        // Both are plain character pointers; the std::string makes this a comparison of text, not
        // of addresses.
        EXPECT_EQ(localization.CurrentLanguageCode(), expected == std::string("English") ? "en" : "de");
    }
    // The environment belongs to the whole process, so the last device language must not reach
    // later tests.
    unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace varno::testing
