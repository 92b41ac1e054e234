#pragma once
// LevelFailState: the level was lost. Records the free restarts left in the session and
// opens the result screen; a fail with no free restart left sends "game_fail_level",
// otherwise one free restart is used up. A restart replays the same sublevel as a new
// attempt; a return to the menu goes to the menu.
#include "gamecore/states/LevelEndState.h"

#include <string_view>

namespace varno {

class LevelFailState : public LevelEndState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.LevelFailState";

protected:
    void OnEnter() override;
    void OnLevelRestart() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    void OnTrackEvent() override;
};

}  // namespace varno
