#pragma once
// Bots play the game through the same hooks as scripts: they click the menu's start
// button, hold or lift the finger during a run, and choose on the result screen.
//   smart   holds the finger while the candy is over a positive filling, lifts it otherwise
//   idle    never touches
//   random  holds and lifts at random (seeded)
#include "apps/zaffle/play/PlayHooks.h"
#include "engine/math/Random.h"

#include <functional>
#include <string>
#include <vector>

namespace zaffle::play {

enum class BotKind { Smart, Idle, Random };
enum class OfferChoice { Decline, Accept };
enum class FailChoice { Skip, Retry };

// The game's side of a bot: whether a run is on, and what the smart bot should do now.
struct BotProbe {
    std::function<bool()> running;
    std::function<bool()> wantsFinger;  // smart: hold now
};

// Which buttons the bot clicks, by "Class.m_field"; the first clickable one is taken.
struct BotButtons {
    std::vector<std::string> start;
    std::vector<std::string> acceptOffer;
    std::vector<std::string> declineOffer;
    std::vector<std::string> retry;
    std::vector<std::string> skip;
};

class Bot {
public:
    Bot(BotKind kind, OfferChoice offers, FailChoice onFail, PlayHooks& hooks, BotProbe probe, BotButtons buttons,
        std::uint32_t seed);

    void Tick();

private:
    bool ClickFirst(const std::vector<std::string>& paths);
    void Steer();

    BotKind m_kind;
    OfferChoice m_offers;
    FailChoice m_onFail;
    PlayHooks& m_hooks;
    BotProbe m_probe;
    BotButtons m_buttons;
    varno::engine::SeededRandom m_random;
    double m_nextToggle = 0.0;
    double m_nextClick = 0.0;
};

}  // namespace zaffle::play
