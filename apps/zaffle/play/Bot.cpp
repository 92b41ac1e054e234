#include "apps/zaffle/play/Bot.h"

#include "apps/zaffle/play/SmartFinger.h"
#include "game/track/TrackProbe.h"

namespace zaffle::play {

namespace {
// Buttons are pressed the way a player would: not in the frame they appear, and not twice
// in a row without a pause.
constexpr double kClickPause = 0.5;
// Between screens the bot looks for a button to press ten times a second, as a quick
// player would; looking every frame only costs time.
constexpr double kLookInterval = 0.1;
}

BotButtons GameButtons() {
    // A button the game's panel table maps to a framework panel answers to both names; the
    // result panel shows one of its continue buttons, by the offer's size.
    return {{"MenuPanel.m_startButton"},
            {"ResultPanel.m_multiplierYesButton", "ResultPanel.m_noMultiplierContinue",
             "ResultPanel.m_noMultiplierContinueShort"},
            {"ResultPanel.m_NoThanksButton", "ResultPanel.m_noMultiplierContinue",
             "ResultPanel.m_noMultiplierContinueShort"},
            {"CustomLosePanel.m_reviveDefaultButton", "CustomLosePanel.m_reviveSmallButton"},
            {"CustomLosePanel.m_skipButton"}};
}

Bot::Bot(BotKind kind, OfferChoice offers, FailChoice onFail, PlayHooks& hooks, BotButtons buttons,
         std::uint32_t seed)
    : m_kind(kind),
      m_offers(offers),
      m_onFail(onFail),
      m_hooks(hooks),
      m_buttons(std::move(buttons)),
      m_random(static_cast<int>(seed)) {}

bool Bot::ClickFirst(const std::vector<std::string>& paths) {
    for (const auto& path : paths)
        if (m_hooks.Click(path)) return true;
    return false;
}

void Bot::Tick() {
    const ITrackProbe* track = m_hooks.Track();
    if (track && track->IsRunActive()) {
        if (!m_inRun) m_player.Reset();
        m_inRun = true;
        Steer(*track);
        return;
    }
    m_inRun = false;
    if (m_hooks.FingerDown()) m_hooks.Release();
    const double now = m_hooks.Time();
    if (now < m_nextClick) return;
    const auto& offer = m_offers == OfferChoice::Accept ? m_buttons.acceptOffer : m_buttons.declineOffer;
    const auto& fail = m_onFail == FailChoice::Retry ? m_buttons.retry : m_buttons.skip;
    if (ClickFirst(offer) || ClickFirst(fail) || ClickFirst(m_buttons.start)) {
        m_nextClick = now + kClickPause;
        return;
    }
    // A sublevel whose track was not ready when it began waits for a tap to start.
    if (m_hooks.InState("SubLevelStartState")) {
        m_hooks.Press();
        m_hooks.Release();
        m_nextClick = now + kClickPause;
        return;
    }
    m_nextClick = now + kLookInterval;
}

void Bot::Steer(const ITrackProbe& track) {
    bool hold = false;
    switch (m_kind) {
        case BotKind::Idle: hold = false; break;
        case BotKind::Smart: hold = SmartWantsFinger(track); break;
        case BotKind::Player: hold = m_player.Wants(track, m_hooks.Time(), m_hooks.FingerDown()); break;
        case BotKind::Random: {
            const double now = m_hooks.Time();
            hold = m_hooks.FingerDown();
            if (now >= m_nextToggle) {
                hold = m_random.Range(0, 2) == 1;
                m_nextToggle = now + 0.1 + 0.7 * m_random.Value();
            }
            break;
        }
    }
    if (hold && !m_hooks.FingerDown()) m_hooks.Press();
    if (!hold && m_hooks.FingerDown()) m_hooks.Release();
}

}  // namespace zaffle::play
