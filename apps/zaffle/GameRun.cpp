// One run of the game: the engine on the chosen clock, the preference store of the data
// folder, the application context and the start scene, then frames until a limit, a quit
// request or the end of the play drivers.
#include "apps/zaffle/GameRun.h"

#include "apps/zaffle/DesktopFront.h"
#include "apps/zaffle/GameStartup.h"
#include "apps/zaffle/play/PlaySession.h"
#include "apps/zaffle/play/Replay.h"
#include "core/addressables/CoreAddressablesInstaller.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/loading/StartScene.h"
#include "core/services/installers/CoreLoadingInstaller.h"
#include "analytics/sdk/AnalyticsJournal.h"
#include "core/settings/Settings.h"
#include "engine/assets/ContentFailure.h"
#include "engine/console/DebugConsole.h"
#include "engine/debug/Log.h"
#include "engine/debug/TextExcerpt.h"
#include "engine/di/Context.h"
#include "game/art/GameArt.h"
#include "game/debug/DebugTools.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

#include <cstdio>
#include <filesystem>
#include <random>

#ifndef ZAFFLE_VERSION
#define ZAFFLE_VERSION "0.0.0"
#endif

namespace zaffle::app {

using namespace varno::engine;

bool CanOpenWindow() {
    std::string error;
    return OpenDesktopFront(DesktopRequest{}, error) != nullptr;
}

namespace {

DesktopLook LookFor(const Options& options) {
    const Options defaults;
    DesktopLook look;
    look.keepLastPlace = options.windowWidth == defaults.windowWidth && options.windowHeight == defaults.windowHeight;
    look.pauseOnFocusLoss = !options.bot && options.script.empty();
    constexpr int kIconSize = 64;
    const auto icon = zaffle::PaintGameIcon(kIconSize);
    look.iconWidth = icon->width();
    look.iconHeight = icon->height();
    look.iconPixels = icon->pixels();
    return look;
}

}  // namespace

void StartProgram(Engine& engine) {
    // Arrange the application context, then bring up the start scene: its core loader runs
    // the waiters and the sub-loaders and finally moves on to the game scene.
    varno::CoreLoadingInstaller::RegisterRuntimeInitialize();
    varno::RuntimeInitialize::Add("CoreAddressablesInstaller", &varno::CoreAddressablesInstaller::ProjectContextRegistration);
    ProgramInstaller::RegisterRuntimeInitialize();
    varno::RuntimeInitialize::Run();
    auto& scenes = engine.Get<SceneManager>();
    varno::RegisterStartScene(scenes);
    varno::RegisterGameScene(scenes);
    // The tools join the console once, when the first scene is up and the project container
    // is installed.
    auto toolsRegistration = std::make_shared<Subscription>();
    *toolsRegistration = scenes.sceneLoaded.SubscribeScoped([toolsRegistration](Scene, LoadSceneMode) {
        if (!ProjectContext::HasInstance()) return;
        zaffle::RegisterDebugTools(ProjectContext::Instance().Container());
        toolsRegistration->Dispose();
    });
    scenes.LoadScene(0);
}

int RunGame(const Options& options, std::ostream& out, RunStats* stats) {
    // The engine comes first, so every line of the run is stamped from its clock, from the
    // first one on. It steps exactly --dt per frame headless (or where no window can be
    // opened); a window runs on the real clock. The window, opened later, outlives the
    // engine: facilities may hold objects of its OpenGL context until they go.
    std::unique_ptr<IDesktopFront> window;
    Engine engine(std::make_unique<SimulatedClock>(options.dt));
    Log::SetTimeSource([&engine] { return engine.Time().realtimeSinceStartup; });
    // A recorded run needs a seed to write down: without --seed it draws one.
    std::optional<std::int32_t> seed = options.seed;
    if (!seed && !options.record.empty()) seed = static_cast<std::int32_t>(std::random_device{}() & 0x7fffffff);
    if (seed) Random::InitState(*seed);
    Application::SetPlatform(options.platform == Platform::IOS ? RuntimePlatform::IPhonePlayer
                                                                 : RuntimePlatform::Android);
    Application::SetVersion(ZAFFLE_VERSION);
    Log::Info("Zaffle {} starting on {} (data folder {})", Application::Version(), ToString(Application::Platform()),
              options.dataDir);
    if (!options.lang.empty()) engine.Get<LocalizationManager>().SetDeviceLanguage(options.lang);

    std::string windowError;
    if (!options.headless) {
        window = OpenDesktopFront(DesktopRequest{options.windowWidth, options.windowHeight}, windowError);
    }
    // A given frame step (and a replay's) keeps game time independent of how fast the
    // machine draws; a recorded run writes down every step its clock gives.
    std::unique_ptr<IClock> clock;
    if (window && !options.dtGiven) clock = std::make_unique<RealClock>();
    else clock = std::make_unique<SimulatedClock>(options.dt);
    std::unique_ptr<zaffle::play::ReplayRecorder> recorder;
    std::optional<WallMoment> recordedNow;
    if (!options.record.empty()) {
        try {
            // The wall clock is part of what shapes a run (the day rules): a replay starts it
            // where the recording did.
            Options shaping = options;
            if (!shaping.now) shaping.now = WallClock::Now();
            recordedNow = shaping.now;
            recorder = std::make_unique<zaffle::play::ReplayRecorder>(options.record, ReplayShapingArgs(shaping, *seed),
                                                                      options.dt);
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
            return static_cast<int>(ExitCode::Failure);
        }
        clock = recorder->WrapClock(std::move(clock));
        recorder->Attach(engine);
        Log::Info("Recording a replay to {}", options.record);
    }
    engine.Loop().SetClock(std::move(clock));

    if (window) {
        window->Attach(engine);
    } else {
        // Nothing reads an image back headless: the null renderer need not visit cameras.
        engine.Get<RenderSystem>().nullRenderer().SetVisitsCameras(false);
        if (!options.headless) Log::Warning("No window could be opened ({}): running headless", windowError);
    }
    engine.Get<Preferences>().Open(std::filesystem::path(options.dataDir) / Preferences::DefaultFileName);
    // Service endpoints and keys: the file given, else the data folder's when there is one.
    if (!options.settingsFile.empty()) varno::Settings::Global().LoadFile(options.settingsFile);
    else varno::Settings::Global().LoadFile(std::filesystem::path(options.dataDir) / "settings.json", /*optional=*/true);
    // The analytics journal, and the wall clock of the day and 24-hour rules. Both follow the
    // sum of the frames' steps (not the window's real time, which a long first frame runs
    // ahead of), so a replay or a fixed-step run reads the same moments again.
    auto& journal = varno::AnalyticsJournal::Global();
    journal.SetTimeSource([&engine] { return engine.Time().unscaledTime; });
    journal.Open(options.journal.empty() ? std::filesystem::path(options.dataDir) / "analytics.jsonl"
                                         : std::filesystem::path(options.journal));
    if (const auto now = options.now ? options.now : recordedNow)
        WallClock::Set(*now, [&engine] { return engine.Time().unscaledTime; });
    ProgramInstaller::SetRemoteConfigSource(options.remoteConfig);
    if (window) window->Prepare(LookFor(options));

    // Debug options on the command line turn the console on; they apply once the first
    // level has registered its options.
    auto& console = engine.Get<DebugConsole>();
    if (!options.debug.empty()) {
        console.RequestStart();
        for (const auto& command : options.debug) console.QueueCommand(command);
    }
    if (window) window->ShowConsole(console);

    StartProgram(engine);
    zaffle::play::PlaySession play(options, out, recorder.get());
    ExitCode code = ExitCode::Normal;
    bool screenshotTaken = false;
    if (!window && !options.screenshot.empty())
        Log::Warning("--screenshot needs a window: none is written when running headless");
    while (!engine.QuitRequested()) {
        if (auto end = play.EndOfRun(engine.Time())) {
            code = *end;
            break;
        }
        if (window && !window->PumpEvents()) break;
        engine.Tick();
        if (const auto& broken = engine.Get<ContentFailure>().First()) {
            // Waiting on would only spin: what failed to load never will.
            Log::Error("The run ends: broken content ({})", *broken);
            std::fprintf(stderr, "zaffle: broken content: %s\n", Excerpt(*broken, 300).c_str());
            code = ExitCode::BrokenContent;
            break;
        }
        if (window) window->DrawOverlay();
        if (window && !screenshotTaken && !options.screenshot.empty() && engine.Time().time >= options.at - 1e-9) {
            screenshotTaken = true;
            if (window->SaveScreenshotPng(options.screenshot)) Log::Info("Screenshot written to {}", options.screenshot);
            else Log::Error("Screenshot {} could not be written", options.screenshot);
        }
        play.WriteRequestedScreenshot(window.get());
        if (window) window->Present();
    }
    if (recorder) recorder->End(engine.Time().frameCount);
    Log::Info("Zaffle stopped after {} frames", engine.Time().frameCount);
    if (window) window->Detach(engine);
    if (stats) *stats = {engine.Time().frameCount, engine.Time().time};
    engine.Get<Preferences>().Flush();
    Log::SetTimeSource(nullptr);
    journal.Close();
    journal.SetTimeSource(nullptr);
    WallClock::Reset();
    return static_cast<int>(code);
}

}  // namespace zaffle::app
