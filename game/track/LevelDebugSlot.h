#pragma once
// LevelDebugSlot: the debug console's one CustomDebugGame, shared by the levels of an
// application (bound once in its context by GameInstaller): levels come and go, the
// console keeps the game's level options. Held weakly, so a console that has gone with its
// engine gets a fresh one.
#include <memory>

namespace zaffle {

class CustomDebugGame;

struct LevelDebugSlot {
    std::weak_ptr<CustomDebugGame> customDebugGame;
};

}  // namespace zaffle
