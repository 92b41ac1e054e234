#pragma once
// Bots play the game through the same hooks as scripts: they click the menu's start
// button, hold or lift the finger during a run, and choose on the result screen.
//   smart   holds the finger while the candy is over a positive filling, lifts it otherwise
//   idle    never touches
//   random  holds and lifts at random (seeded)
//   player  plays like a person: the careful rule with a reaction time, timing errors and
//           the odd misjudgement (seeded; see PlayerFinger.h)
#include "apps/zaffle/Options.h"
#include "apps/zaffle/play/PlayHooks.h"
#include "apps/zaffle/play/PlayerFinger.h"
#include "engine/math/Random.h"

#include <string>
#include <vector>

namespace zaffle::play {

using app::BotKind;
using app::FailChoice;
using app::OfferChoice;

// Which buttons the bot clicks, by "Class.m_field"; the first clickable one is taken.
struct BotButtons {
    std::vector<std::string> start;
    std::vector<std::string> acceptOffer;
    std::vector<std::string> declineOffer;
    std::vector<std::string> retry;
    std::vector<std::string> skip;
};

// The game's buttons: the menu's start, the result panel's offer and the lose panel's
// choices.
BotButtons GameButtons();

class Bot {
public:
    Bot(BotKind kind, OfferChoice offers, FailChoice onFail, PlayHooks& hooks, BotButtons buttons, std::uint32_t seed);

    void Tick();

private:
    bool ClickFirst(const std::vector<std::string>& paths);
    void Steer(const ITrackProbe& track);

    BotKind m_kind;
    OfferChoice m_offers;
    FailChoice m_onFail;
    PlayHooks& m_hooks;
    BotButtons m_buttons;
    varno::engine::SeededRandom m_random;
    PlayerFinger m_player{m_random};
    bool m_inRun = false;
    double m_nextToggle = 0.0;
    double m_nextClick = 0.0;
};

}  // namespace zaffle::play
