#include "apps/zaffle/play/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>

namespace zaffle::play {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, PlayHooks& hooks)
    : m_commands(std::move(commands)), m_hooks(hooks) {}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    m_failure = fmt::format("script:{}: {}", command.line, reason);
    m_active = false;
    m_next = m_commands.size();
}

std::optional<std::string> ScriptRunner::TakeScreenshotRequest() {
    std::optional<std::string> request;
    request.swap(m_screenshot);
    return request;
}

void ScriptRunner::Tick() {
    // Commands that finish at once run in the same frame; a waiting one holds the frame.
    while (!m_quit && !m_failure) {
        if (m_active) {
            if (!Continue(m_commands[m_next])) return;
            m_active = false;
            ++m_next;
            continue;
        }
        if (m_next >= m_commands.size()) return;
        const ScriptCommand& command = m_commands[m_next];
        m_startTime = m_hooks.Time();
        m_startFrame = m_hooks.Frame();
        if (Begin(command)) {
            ++m_next;
        } else if (!m_failure) {
            m_active = true;
            return;  // the command's waiting starts counting from the next frame
        }
    }
}

bool ScriptRunner::Begin(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Press: m_hooks.Press(); return true;
        case Kind::Release: m_hooks.Release(); return true;
        case Kind::Quit: m_quit = true; return true;
        case Kind::Screenshot:
            // One picture per frame: a second screenshot waits for the next frame, so two in a
            // row show two frames rather than losing the first.
            if (m_screenshot) return false;
            m_screenshot = command.target;
            return true;
        case Kind::Click:
            if (!m_hooks.Click(command.target)) Fail(command, fmt::format("nothing clickable at {}", command.target));
            return true;
        case Kind::Drag:
            m_hooks.Press();
            if (command.seconds > 0.0) return false;
            m_hooks.MoveFinger(command.dx, command.dy);
            m_hooks.Release();
            return true;
        case Kind::Hold:
            m_hooks.Press();
            if (command.seconds > 0.0) return false;
            m_hooks.Release();
            return true;
        case Kind::Frames: return command.frames == 0;
        case Kind::Wait: return command.seconds <= 0.0;
        case Kind::WaitPanel: return m_hooks.PanelShown(command.target);
        case Kind::WaitState: return m_hooks.InState(command.target);
    }
    return true;
}

bool ScriptRunner::Continue(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const double elapsed = m_hooks.Time() - m_startTime;
    switch (command.kind) {
        case Kind::Frames: return m_hooks.Frame() - m_startFrame >= command.frames;
        case Kind::Wait: return elapsed >= command.seconds - 1e-9;
        case Kind::Screenshot:
            if (m_screenshot) return false;
            m_screenshot = command.target;
            return true;
        case Kind::Hold:
            if (elapsed < command.seconds - 1e-9) return false;
            m_hooks.Release();
            return true;
        case Kind::WaitPanel:
        case Kind::WaitState: {
            const bool there = command.kind == Kind::WaitPanel ? m_hooks.PanelShown(command.target)
                                                               : m_hooks.InState(command.target);
            if (there) return true;
            if (elapsed >= command.seconds - 1e-9)
                Fail(command, fmt::format("{} {} not reached within {} s",
                                          command.kind == Kind::WaitPanel ? "panel" : "state", command.target,
                                          command.seconds));
            return false;
        }
        case Kind::Drag: {
            const double t = std::min(1.0, elapsed / command.seconds);
            m_hooks.MoveFinger(static_cast<float>(command.dx * t), static_cast<float>(command.dy * t));
            if (t < 1.0 - 1e-9) return false;
            m_hooks.Release();
            return true;
        }
        default: return true;
    }
}

}  // namespace zaffle::play
