#pragma once
// The program's drivers for one run: the level report on standard output, and the bot or
// the script chosen on the command line, run each frame in the Update phase. EndOfRun says
// when the run is over and with which exit code (Normal: --frames or --seconds reached, a
// quit, the script's end or --levels reached; ScriptFailed: the script failed, with
// "script:LINE: reason" on standard error; ReplayMismatch: a replay played as the script
// diverged or was recorded against other content).
#include "apps/zaffle/Options.h"
#include "apps/zaffle/play/Bot.h"
#include "apps/zaffle/play/LevelReport.h"
#include "apps/zaffle/play/PlayHooks.h"
#include "apps/zaffle/play/Replay.h"
#include "apps/zaffle/play/RunLimits.h"
#include "apps/zaffle/play/ScriptRunner.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <string>
#include <optional>
#include <ostream>

namespace zaffle::app {
class IDesktopFront;
}

namespace zaffle::play {

class PlaySession {
public:
    // Throws ScriptError for a script that cannot be read or parsed. A recorder, when given,
    // hears every click the drivers make and checks the state each frame; it must outlive
    // the session.
    PlaySession(const app::Options& options, std::ostream& out, ReplayRecorder* recorder = nullptr);

    std::optional<app::ExitCode> EndOfRun(const varno::engine::FrameTime& time);

    // Called by the frame loop after a frame is drawn and before it is shown: writes the PNG a
    // script's screenshot command asked for in that frame. Without a window (headless) it logs
    // a warning and the run goes on.
    void WriteRequestedScreenshot(const app::IDesktopFront* window);

private:
    void Tick();

    EngineHooks m_hooks;
    LevelReport m_report;
    std::unique_ptr<ScriptRunner> m_script;
    std::unique_ptr<Bot> m_bot;
    ReplayRecorder* m_recorder = nullptr;
    std::optional<int> m_levels;
    RunLimits m_limits;
    bool m_reported = false;
    varno::engine::Subscription m_hook;
};

}  // namespace zaffle::play
