#pragma once
// What the level-end states ask of the game-core module: open the result screen for the
// session just played.
#include "gamecore/main/SessionArgs.h"

namespace varno {

class IGameCore {
public:
    virtual ~IGameCore() = default;
    virtual void ShowResult(SessionArgs& args) = 0;
};

}  // namespace varno
