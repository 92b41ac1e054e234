#pragma once
// SubLevelCompleteState: passes on at once; the graph goes to the next sublevel while
// "sublevels" is above 0 and to the level-complete state when it reaches 0.
#include "gamecore/states/BaseGameState.h"

#include <string_view>

namespace varno {

class SubLevelCompleteState : public BaseGameState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.SubLevelCompleteState";

protected:
    void OnEnter() override;
};

}  // namespace varno
