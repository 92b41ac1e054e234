/*
 * Plays one sublevel as a state: entry subscribes to the level's failure and asks the loader to
 * show the target level. The outcome then sets one of two triggers for the state graph, and exit
 * ends the subscription.
 */
#include "gamecore/states/SubLevelStartState.h"

#include "core/modules/model/User.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/StateRequests.h"

namespace varno {

void SubLevelStartState::OnEnter() {
    m_levelFailToken = LevelResult->OnLevelFailEvent.Subscribe([this] { OnLevelFail(); });
    LoadLevel();
}

void SubLevelStartState::OnExit() {
    // The proxy holding this event outlives the state's turn. Left subscribed, an inactive state
    // would still answer a failure, and each new entry would add another handler.
    LevelResult->OnLevelFailEvent.Unsubscribe(m_levelFailToken);
    m_levelFailToken = engine::kNoEventToken;
}

void SubLevelStartState::LoadLevel() {
    // The level shows on a later frame, when the animator may be gone.
    LevelLoader->Show(GetTargetLevelId(), [self = engine::Ref<SubLevelStartState>(this)](LevelInfo* level) {
        if (SubLevelStartState* state = self.Get()) state->OnLevelShowed(level);
    }, false);
}

void SubLevelStartState::OnLevelComplete() {
    auto& subLevel = UserProfile->Data().CurrentSubLevel;
    // The profile moves forward while the graph's counter moves back: with CurrentSubLevel 1 and 3
    // sublevels left, this gives 2 and 2. Both change before the trigger, so the transition is
    // chosen on the new count.
    subLevel.SetValue(subLevel.Value() + 1);
    SetInteger(GameState::Parameters::SubLevels, GetInteger(GameState::Parameters::SubLevels) - 1);
    SetTrigger(GameState::OnLevelComplete);
}

void SubLevelStartState::OnLevelFail() { SetTrigger(GameState::OnLevelFail); }

}  // namespace varno
