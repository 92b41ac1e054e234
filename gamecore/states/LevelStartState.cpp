/*
 * Prepares a level attempt and passes straight on without waiting for a request. Session, profile
 * and animator counters are reset on entry, and the trigger comes last.
 */
#include "gamecore/states/LevelStartState.h"

#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelOrder.h"

namespace varno {

void LevelStartState::Inject(engine::DiContainer& container) {
    BaseGameState::Inject(container);
    Analytics = &container.Resolve<IAnalytics>();
}

void LevelStartState::OnEnter() {
    GameCoreDataModel->LastSessionData().Clear();
    UserProfile->IncAttemptsCount();
    SetLevelParams();
    // Set after the counters, so transitions that test them find this level's values.
    SetTrigger(GameState::OnNext);
}

void LevelStartState::SetLevelParams() {
    UserModel& data = UserProfile->Data();
    // The index is 0-based and the number 1-based: index 4 gives level number 5.
    data.CurrentLevelNumber = data.CurrentLevelIndex.Value() + 1;
    data.CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    // Asks by index, not by number, since the level order counts from 0.
    SetInteger(GameState::Parameters::SubLevels, LevelOrder->SubLevelsCount(data.CurrentLevelIndex.Value()));
    SetInteger(GameState::Parameters::Restarts, GameConfig->Restarts);
    SendGameEvent(*Analytics, GameEvents::StartLevel);
}

}  // namespace varno
