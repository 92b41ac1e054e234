// zaffle: the game's one program. Thin: it reads the command line, prepares the data
// folder and the log, and hands over to the game's start-up.
#include "apps/zaffle/GameRun.h"
#include "apps/zaffle/Options.h"
#include "apps/zaffle/PrefsCommand.h"
#include "apps/zaffle/play/Replay.h"
#include "apps/zaffle/play/Script.h"
#include "engine/prefs/PrivateFiles.h"
#include "engine/debug/Log.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

using namespace varno::engine;
using zaffle::app::ExitCode;

// The early exits come before the data folder and the log file are touched, so help, the window
// probe and a bad replay or script leave neither behind.
int main(int argc, char** argv) {
    zaffle::app::Options options;
    try {
        options = zaffle::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const zaffle::app::OptionsError& e) {
        std::fprintf(stderr, "zaffle: %s\n", e.what());
        return static_cast<int>(ExitCode::BadOption);
    }
    if (options.help) {
        std::cout << zaffle::app::UsageText();
        return static_cast<int>(ExitCode::Normal);
    }
    // Prefs commands leave here, before the log level is set, the log file is opened or the game
    // is started; the command's own return value becomes the exit code.
    if (!options.command.empty()) return zaffle::app::RunPrefsCommand(options, std::cout, std::cerr);
    if (options.probeWindow)
        return static_cast<int>(zaffle::app::CanOpenWindow() ? ExitCode::Normal : ExitCode::Failure);
    if (!options.replay.empty()) {
        try {
            // Applied before the script, log level and data folder are taken from the options, so
            // those steps see the options as they stand after the replay's have been applied.
            zaffle::app::ApplyReplayOptions(options, zaffle::play::ReadReplayOptions(options.replay));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zaffle: --replay %s: %s\n", options.replay.c_str(), e.what());
            return static_cast<int>(ExitCode::BadOption);
        }
    }
    if (!options.script.empty()) {
        try {
            // The loaded script is dropped: this call only brings a ScriptError out early, as a
            // bad option rather than a failure in the middle of a run.
            zaffle::play::LoadScript(options.script);
        } catch (const zaffle::play::ScriptError& e) {
            std::fprintf(stderr, "zaffle: %s\n", e.what());
            return static_cast<int>(ExitCode::BadOption);
        }
    }

    Log::SetMinLevel(options.logLevel);
    std::error_code ec;
    if (!varno::engine::CreatePrivateDirectories(options.dataDir, ec)) {
        std::fprintf(stderr, "zaffle: cannot create data folder '%s': %s\n", options.dataDir.c_str(), ec.message().c_str());
        return static_cast<int>(ExitCode::Failure);
    }
    // Opened only after the folder has been created, and kept in a local so that the very same
    // sink can be removed once the game returns.
    auto fileSink = std::make_shared<FileLogSink>((std::filesystem::path(options.dataDir) / "zaffle.log").string());
    Log::AddSink(fileSink);
    int code = zaffle::app::RunGame(options, std::cout);
    Log::RemoveSink(fileSink);
    return code;
}
