// zaffle: the game's one program. Thin: it reads the command line, prepares the data
// folder and the log, and hands over to the game's start-up.
#include "apps/zaffle/Options.h"
#include "apps/zaffle/PrefsCommand.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Engine.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "core/addressables/CoreAddressablesInstaller.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/loading/StartScene.h"
#include "core/services/installers/CoreLoadingInstaller.h"
#include "apps/zaffle/GameStartup.h"
#include "apps/zaffle/play/PlaySession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace varno::engine;

namespace {

int RunGame(const zaffle::app::Options& options) {
    Engine engine(std::make_unique<SimulatedClock>(options.dt));
    if (options.seed) Random::InitState(*options.seed);
    Log::SetTimeSource([&engine] { return engine.Time().realtimeSinceStartup; });
    Application::SetPlatform(options.platform == zaffle::app::Platform::IOS ? RuntimePlatform::IPhonePlayer
                                                                             : RuntimePlatform::Android);
    Application::SetVersion(ZAFFLE_VERSION);
    // The chosen language stands in for the device's, which is read from the environment.
    if (!options.lang.empty()) ::setenv("LANGUAGE", options.lang.c_str(), 1);
    Log::Info("Zaffle {} starting on {} (data folder {})", Application::Version(), ToString(Application::Platform()),
              options.dataDir);

    if (!options.headless) Log::Warning("This build has no window yet: running headless");
    engine.Get<Preferences>().Open(std::filesystem::path(options.dataDir) / Preferences::DefaultFileName);

    // Arrange the application context, then bring up the start scene: its core loader runs
    // the waiters and the sub-loaders and finally moves on to the game scene.
    varno::CoreLoadingInstaller::RegisterRuntimeInitialize();
    varno::RuntimeInitialize::Add("CoreAddressablesInstaller", &varno::CoreAddressablesInstaller::ProjectContextRegistration);
    zaffle::app::ProgramInstaller::RegisterRuntimeInitialize();
    varno::RuntimeInitialize::Run();
    auto& scenes = engine.Get<SceneManager>();
    varno::RegisterStartScene(scenes);
    varno::RegisterGameScene(scenes);
    scenes.LoadScene(0);

    zaffle::play::PlaySession play(options, std::cout);
    std::int64_t frames = options.frames.value_or(-1);
    double seconds = options.seconds.value_or(-1);
    int code = 0;
    while (!engine.QuitRequested()) {
        if (frames >= 0 && engine.Time().frameCount >= frames) break;
        if (seconds >= 0 && engine.Time().realtimeSinceStartup >= seconds - 1e-9) break;
        if (auto end = play.EndOfRun()) {
            code = *end;
            break;
        }
        engine.Tick();
    }
    Log::Info("Zaffle stopped after {} frames", engine.Time().frameCount);
    engine.Get<Preferences>().Flush();
    Log::SetTimeSource(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    zaffle::app::Options options;
    try {
        options = zaffle::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const zaffle::app::OptionsError& e) {
        std::fprintf(stderr, "zaffle: %s\n", e.what());
        return 2;
    }
    if (options.help) {
        std::cout << zaffle::app::UsageText();
        return 0;
    }
    if (!options.command.empty()) return zaffle::app::RunPrefsCommand(options, std::cout, std::cerr);
    if (!options.script.empty()) {
        try {
            zaffle::play::LoadScript(options.script);
        } catch (const zaffle::play::ScriptError& e) {
            std::fprintf(stderr, "zaffle: %s\n", e.what());
            return 2;
        }
    }

    LogLevel level = LogLevel::Info;
    TryParseLogLevel(options.logLevel, level);
    Log::SetMinLevel(level);

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "zaffle: cannot create data folder '%s': %s\n", options.dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    auto fileSink = std::make_shared<FileLogSink>((std::filesystem::path(options.dataDir) / "zaffle.log").string());
    Log::AddSink(fileSink);
    int code = RunGame(options);
    Log::RemoveSink(fileSink);
    return code;
}
