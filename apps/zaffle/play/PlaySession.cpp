/*
 * Turns the command line's options into the drivers of one run and decides when that run ends. The
 * constructor builds a script runner, a bot, both or neither over one shared set of play hooks,
 * then puts Tick into the loop's Update phase. Tick moves the drivers on once a frame; EndOfRun
 * and WriteRequestedScreenshot are called from outside and read what the script has reached by
 * then.
 */
#include "apps/zaffle/play/PlaySession.h"

#include "apps/zaffle/DesktopFront.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <iostream>

namespace zaffle::play {

PlaySession::PlaySession(const app::Options& options, std::ostream& out, ReplayRecorder* recorder)
    : m_report(out), m_recorder(recorder), m_levels(options.levels), m_limits{options.frames, options.seconds} {
    if (m_recorder)
        m_hooks.SetClickListener([this](std::string_view path) { m_recorder->Clicked(m_hooks.Frame(), path); });
    if (!options.script.empty()) m_script = std::make_unique<ScriptRunner>(LoadScript(options.script), m_hooks);
    if (options.bot)
        m_bot = std::make_unique<Bot>(*options.bot, options.offers, options.onFail, m_hooks, GameButtons(),
                                      static_cast<std::uint32_t>(options.seed.value_or(1)));
    // Registered last, so a script that fails to load throws before the loop can call Tick. The
    // callback holds this, so the session must stay at one address.
    m_hook = varno::engine::Engine::Current().Loop().AddScopedHook(varno::engine::FramePhase::Update, "PlaySession",
                                                                  [this] { Tick(); }, -100);
}

void PlaySession::Tick() {
    m_report.TryAttach();
    if (m_recorder) m_recorder->Tick(m_hooks);  // the state before the drivers act, as a replay checks it
    if (m_script) m_script->Tick();
    if (m_bot) m_bot->Tick();
}

void PlaySession::WriteRequestedScreenshot(const app::IDesktopFront* window) {
    if (!m_script) return;
    const auto path = m_script->TakeScreenshotRequest();
    if (!path) return;
    using varno::engine::Log;
    if (!window) Log::Warning("Screenshot {} skipped: there is no window when running headless", *path);
    else if (window->SaveScreenshotPng(*path)) Log::Info("Screenshot written to {}", *path);
    else Log::Error("Screenshot {} could not be written", *path);
}

std::optional<app::ExitCode> PlaySession::EndOfRun(const varno::engine::FrameTime& time) {
    using app::ExitCode;
    if (m_limits.Reached(time)) return ExitCode::Normal;
    if (m_script) {
        if (const auto& failure = m_script->Failure()) {
            if (!m_reported) std::cerr << *failure << std::endl;
            m_reported = true;
            return m_script->ReplayMismatch() ? ExitCode::ReplayMismatch : ExitCode::ScriptFailed;
        }
        if (m_script->QuitRequested()) return ExitCode::Normal;
        // A finished script ends the run only when nothing else is there to drive or end it: with
        // --levels 3 the run goes on until three menus after levels are counted.
        if (m_script->Done() && !m_limits.Any() && !m_levels && !m_bot) return ExitCode::Normal;
    }
    if (m_levels && m_report.MenusAfterLevels() >= *m_levels) return ExitCode::Normal;
    return std::nullopt;
}

}  // namespace zaffle::play
