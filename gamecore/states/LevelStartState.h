#pragma once
// LevelStartState: starts a level attempt - clears the session, counts the attempt, sets
// the level number and the state machine's sublevel and restart counters, sends
// "game_start_level" - and moves on to the first sublevel.
#include "gamecore/states/BaseGameState.h"

#include <string_view>

namespace varno {

class IAnalytics;

class LevelStartState : public BaseGameState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.LevelStartState";

    void Inject(engine::DiContainer& container) override;

protected:
    void OnEnter() override;
    virtual void SetLevelParams();

    IAnalytics* Analytics = nullptr;
};

}  // namespace varno
