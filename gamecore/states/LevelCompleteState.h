#pragma once
// LevelCompleteState: the level was won. Advances and saves the level index, preloads the
// next level, sends "game_complete_level", tells the completion listener and opens the
// result screen. From here a restart replays the same level as attempt 1, "OnNext" starts
// the next level and a return to the menu goes to the menu.
#include "gamecore/states/LevelEndState.h"

#include <string_view>

namespace varno {

class ILevelCompleteListener;

class LevelCompleteState : public LevelEndState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.LevelCompleteState";

    void Inject(engine::DiContainer& container) override;

protected:
    void OnEnter() override;
    void OnLevelRestart() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    void OnTrackEvent() override;

    // The index back by one and the replay counted as attempt 1, saved.
    void RewindLevelForReplay();

    ILevelCompleteListener* CompleteListener = nullptr;  // optional
};

}  // namespace varno
