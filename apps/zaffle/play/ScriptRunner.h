#pragma once
// Runs a play script one step per frame (called from the frame loop's Update phase). A wait
// that times out or a click on nothing clickable fails the run: Failure() then holds
// "script:LINE: reason" and the program ends with exit code 3.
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
    // The file a screenshot command asked for since the last call, once: the frame loop writes
    // it after this frame has been drawn.
    std::optional<std::string> TakeScreenshotRequest();

private:
    // Starts a command; true when it finished at once.
    bool Begin(const ScriptCommand& command);
    // Continues the command in progress; true when it has finished.
    bool Continue(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& reason);

    std::vector<ScriptCommand> m_commands;
    PlayHooks& m_hooks;
    std::size_t m_next = 0;
    bool m_active = false;
    double m_startTime = 0.0;
    long long m_startFrame = 0;
    bool m_quit = false;
    std::optional<std::string> m_failure;
    std::optional<std::string> m_screenshot;
};

}  // namespace zaffle::play
