#pragma once
// Runs a play script one step per frame (called from the frame loop's Update phase). A wait
// or a click that times out fails the run: Failure() then holds "script:LINE: reason" and
// the program ends with exit code 3 (6 for a replay that diverges or was recorded against
// other content).
#include "apps/zaffle/play/PlayHooks.h"
#include "apps/zaffle/play/Script.h"

#include <optional>
#include <string>
#include <vector>

namespace zaffle::play {

class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, PlayHooks& hooks);

    void Tick();
    // The script has run to its end or hit quit.
    bool Done() const { return m_next >= m_commands.size() && !m_active; }
    bool QuitRequested() const { return m_quit; }
    const std::optional<std::string>& Failure() const { return m_failure; }
    // The failure is a replay's: its run diverged, or it was recorded against other content.
    bool ReplayMismatch() const { return m_mismatch; }
    // The file a screenshot command asked for since the last call, once: the frame loop writes
    // it after this frame has been drawn.
    std::optional<std::string> TakeScreenshotRequest();

private:
    enum class Step {
        Waiting,       // the command goes on in the next frame
        Done,          // the next command runs at once
        DoneForFrame,  // the next command runs in the next frame
    };
    // Starts a command, or goes on with the one in progress.
    Step Run(const ScriptCommand& command, bool starting);
    Step Screenshot(const ScriptCommand& command);
    Step Click(const ScriptCommand& command, double elapsed);
    // A wait for something to come about (a panel, a state): done when it has; a failure
    // with `reason` once the command's limit has passed.
    Step Until(const ScriptCommand& command, bool there, double elapsed, const std::string& reason);
    void Fail(const ScriptCommand& command, const std::string& reason);
    Step Check(const ScriptCommand& command);

    std::vector<ScriptCommand> m_commands;
    PlayHooks& m_hooks;
    std::size_t m_next = 0;
    bool m_active = false;
    double m_startTime = 0.0;
    long long m_startFrame = 0;
    bool m_quit = false;
    bool m_mismatch = false;
    std::optional<std::string> m_failure;
    std::optional<std::string> m_screenshot;
};

}  // namespace zaffle::play
