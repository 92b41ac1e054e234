#include "apps/zaffle/play/PlaySession.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/window/DesktopWindow.h"

#include <iostream>

namespace zaffle::play {

BotProbe& PlaySession::Probe() {
    static BotProbe probe;
    return probe;
}

BotButtons& PlaySession::Buttons() {
    static BotButtons buttons{
        {"CustomMenuPanel.m_startButton", "MenuPanel.m_startButton"}, {}, {}, {}, {}};
    return buttons;
}

PlaySession::PlaySession(const app::Options& options, std::ostream& out)
    : m_report(out), m_levels(options.levels), m_limited(options.frames || options.seconds) {
    if (!options.script.empty()) m_script = std::make_unique<ScriptRunner>(LoadScript(options.script), m_hooks);
    if (!options.bot.empty()) {
        BotKind kind = options.bot == "smart" ? BotKind::Smart : options.bot == "idle" ? BotKind::Idle : BotKind::Random;
        m_bot = std::make_unique<Bot>(kind, options.offers == "accept" ? OfferChoice::Accept : OfferChoice::Decline,
                                      options.onFail == "retry" ? FailChoice::Retry : FailChoice::Skip, m_hooks,
                                      Probe(), Buttons(), static_cast<std::uint32_t>(options.seed.value_or(1)));
    }
    m_hook = varno::engine::Engine::Current().Loop().AddScopedHook(varno::engine::FramePhase::Update, "PlaySession",
                                                                  [this] { Tick(); }, -100);
}

void PlaySession::Tick() {
    m_report.TryAttach();
    if (m_script) m_script->Tick();
    if (m_bot) m_bot->Tick();
}

void PlaySession::WriteRequestedScreenshot(const varno::engine::DesktopWindow* window) {
    if (!m_script) return;
    const auto path = m_script->TakeScreenshotRequest();
    if (!path) return;
    using varno::engine::Log;
    if (!window) Log::Warning("Screenshot {} skipped: there is no window when running headless", *path);
    else if (window->SaveScreenshotPng(*path)) Log::Info("Screenshot written to {}", *path);
    else Log::Error("Screenshot {} could not be written", *path);
}

std::optional<int> PlaySession::EndOfRun() {
    if (m_script) {
        if (const auto& failure = m_script->Failure()) {
            if (!m_reported) std::cerr << *failure << std::endl;
            m_reported = true;
            return 3;
        }
        if (m_script->QuitRequested()) return 0;
        if (m_script->Done() && !m_limited && !m_levels && !m_bot) return 0;
    }
    if (m_levels && m_report.MenusAfterLevels() >= *m_levels) return 0;
    return std::nullopt;
}

}  // namespace zaffle::play
