#pragma once
// SubLevelStartState: shows the sublevel to play and waits for the level's outcome. A
// completed sublevel counts down "sublevels" and moves to the sublevel-complete state; a
// failure moves to the level-fail state.
#include "gamecore/states/BaseGameState.h"

#include <string_view>

namespace varno {

class LevelInfo;

class SubLevelStartState : public BaseGameState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.SubLevelStartState";

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnLevelComplete() override;
    virtual void OnLevelFail();

    virtual void LoadLevel();
    virtual void OnLevelShowed(LevelInfo* levelInfo) { (void)levelInfo; }

private:
    engine::EventToken m_levelFailToken = engine::kNoEventToken;
};

}  // namespace varno
