/*
 * Plays a list of script commands against a running game. Tick takes the command at m_next, notes
 * its start time and frame when it is fresh, and hands it to Run, which acts through the PlayHooks
 * or passes on to Check, Screenshot, Click or Until. The Step that comes back decides whether the
 * loop goes on, stops for this frame, or stays on the same command. m_active tells a command in
 * progress from a fresh one, and Fail ends the script by moving m_next to the end.
 */
#include "apps/zaffle/play/ScriptRunner.h"

#include "engine/platform/WallClock.h"

#include "apps/zaffle/play/Replay.h"

#include <fmt/format.h>

#include <algorithm>

namespace zaffle::play {

namespace {
// Slack for comparing sums of frame times: ten steps of 0.1 add up to 0.9999999999999999 as
// doubles, so a one-second wait could otherwise last a frame too long.
constexpr double kEpsilon = 1e-9;
}

// The hooks are kept by reference, so they must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, PlayHooks& hooks)
    : m_commands(std::move(commands)), m_hooks(hooks) {}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
    m_failure = fmt::format("script:{}: {}", command.line, reason);
    m_active = false;
    // With m_next at the end and m_active cleared, Done() turns true and later Ticks do nothing.
    m_next = m_commands.size();
}

std::optional<std::string> ScriptRunner::TakeScreenshotRequest() {
    std::optional<std::string> request;
    // The swap leaves m_screenshot empty, which also lets a waiting screenshot command go ahead.
    request.swap(m_screenshot);
    return request;
}

void ScriptRunner::Tick() {
    // Commands that finish at once run in the same frame; a waiting one holds the frame.
    while (!m_quit && !m_failure && m_next < m_commands.size()) {
        const ScriptCommand& command = m_commands[m_next];
        if (command.atFrame && m_hooks.Frame() < *command.atFrame) return;  // not its frame yet
        const bool starting = !m_active;
        if (starting) {
            // Set only on a fresh command; setting it again while waiting would keep elapsed near
            // zero and no wait would end.
            m_startTime = m_hooks.Time();
            m_startFrame = m_hooks.Frame();
        }
        const Step step = Run(command, starting);
        // Checked before the step, because Fail has already set m_next and Check returns Done even
        // after failing.
        if (m_failure) return;
        if (step == Step::Waiting) {
            m_active = true;  // a command's waiting counts from the frame it started in
            return;
        }
        m_active = false;
        ++m_next;
        if (step == Step::DoneForFrame) return;
    }
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& command, bool starting) {
    using Kind = ScriptCommand::Kind;
    const double elapsed = m_hooks.Time() - m_startTime;
    switch (command.kind) {
        case Kind::Press:
            if (command.point) m_hooks.PressAt(command.point->first, command.point->second);
            else m_hooks.Press();
            return Step::Done;
        case Kind::Release:
            if (command.point) m_hooks.ReleaseAt(command.point->first, command.point->second);
            else m_hooks.Release();
            return Step::Done;
        // Unlike Press and Release, a move has no form without a point, so the command must carry
        // one.
        case Kind::Move: m_hooks.MoveTo(command.point->first, command.point->second); return Step::Done;
        case Kind::Step: m_hooks.SetFrameStep(command.seconds); return Step::Done;
        case Kind::Pause: m_hooks.SetPaused(true); return Step::Done;
        case Kind::Resume: m_hooks.SetPaused(false); return Step::Done;
        case Kind::AdvanceClock:
            // The cast drops fractions: 2.9 advances the clock by 2 seconds.
            varno::engine::WallClock::Advance(std::chrono::seconds(static_cast<long long>(command.seconds)));
            return Step::Done;
        case Kind::Check:
        case Kind::Content: return Check(command);
        case Kind::Options: return Step::Done;  // read before the run starts
        case Kind::Quit: m_quit = true; return Step::Done;
        case Kind::Screenshot: return Screenshot(command);
        case Kind::Click: return Click(command, elapsed);
        case Kind::Hold:
            if (starting) m_hooks.Press();
            // A hold of 0 seconds falls through here and presses and releases in one Tick.
            if (elapsed < command.seconds - kEpsilon) return Step::Waiting;
            m_hooks.Release();
            return Step::Done;
        // Counted from the starting frame: 3 frames begun at frame 10 are over at frame 13, and 0
        // frames are over at once.
        case Kind::Frames: return m_hooks.Frame() - m_startFrame >= command.frames ? Step::Done : Step::Waiting;
        case Kind::Wait: return elapsed >= command.seconds - kEpsilon ? Step::Done : Step::Waiting;
        case Kind::WaitPanel:
            return Until(command, m_hooks.PanelShown(command.target), elapsed,
                         fmt::format("panel {} not reached", command.target));
        case Kind::WaitState:
            return Until(command, m_hooks.InState(command.target), elapsed,
                         fmt::format("state {} not reached", command.target));
        case Kind::Drag: {
            if (starting) {
                m_hooks.Press();  // the finger lands where the drag starts; it moves from the next frame
                if (command.seconds > 0.0) return Step::Waiting;
            }
            // A drag of 0 seconds takes t = 1 and does the press, the full move and the release in
            // one Tick. The cap at 1 keeps a late frame from overshooting the end.
            const double t = command.seconds > 0.0 ? std::min(1.0, elapsed / command.seconds) : 1.0;
            // The offset is the whole way from the start, not the part since the last frame: with
            // dx 200 over 0.5 s, 0.25 s in gives t = 0.5 and 100.
            m_hooks.MoveFinger(static_cast<float>(command.dx * t), static_cast<float>(command.dy * t));
            if (t < 1.0 - kEpsilon) return Step::Waiting;
            m_hooks.Release();
            return Step::Done;
        }
    }
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::Check(const ScriptCommand& command) {
    const bool content = command.kind == ScriptCommand::Kind::Content;
    const std::uint64_t actual = content ? ContentDigest() : m_hooks.StateDigest();
    if (actual == command.digest) return Step::Done;
    // Set only here, so a timeout leaves it false and ReplayMismatch() can tell the two kinds of
    // failure apart.
    m_mismatch = true;
    if (content)
        Fail(command, fmt::format("the replay was recorded against other content (digest {}, this content {})",
                                  FormatDigest(command.digest), FormatDigest(actual)));
    else
        Fail(command, fmt::format("the replay diverged at frame {} (state digest {}, expected {})", m_hooks.Frame(),
                                  FormatDigest(actual), FormatDigest(command.digest)));
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::Screenshot(const ScriptCommand& command) {
    // A picture not yet taken (nothing drew the frame) is not replaced: this one waits.
    if (m_screenshot) return Step::Waiting;
    m_screenshot = command.target;
    // What follows in the script belongs to later frames, so the picture shows this one.
    return Step::DoneForFrame;
}

ScriptRunner::Step ScriptRunner::Click(const ScriptCommand& command, double elapsed) {
    const ButtonState state = m_hooks.Button(command.target);
    // Tried again on each Tick until a click is accepted. A button that is Ready but refuses the
    // click is reported as NotInteractable, since "ready" would not explain the timeout.
    const bool clicked = state == ButtonState::Ready && m_hooks.Click(command.target);
    return Until(command, clicked, elapsed,
                 fmt::format("button {} {}", command.target,
                             ToString(state == ButtonState::Ready ? ButtonState::NotInteractable : state)));
}

ScriptRunner::Step ScriptRunner::Until(const ScriptCommand& command, bool there, double elapsed,
                                       const std::string& reason) {
    if (there) return Step::Done;
    // m_active is still false in the command's first Tick, so even a limit of 0 seconds gets a
    // second try in a later one. Success is tested first, so arriving on the very frame of the
    // limit counts.
    if (m_active && elapsed >= command.seconds - kEpsilon)
        Fail(command, fmt::format("{} within {} s", reason, command.seconds));
    return Step::Waiting;
}

}  // namespace zaffle::play
