/*
 * Handles a won level: moves the profile on, preloads what comes next, reports the win and shows
 * the result. Entry runs the base class first, so the session is marked as won and fired before
 * the profile changes. A replay undoes the index step and then leaves by the same trigger as
 * moving on.
 */
#include "gamecore/states/LevelCompleteState.h"

#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"
#include "analytics/contract/ILevelCompleteListener.h"
#include "gamecore/states/ILevelLoader.h"

namespace varno {

void LevelCompleteState::Inject(engine::DiContainer& container) {
    LevelEndState::Inject(container);
    // Optional: a game without user-acquisition milestones binds no listener.
    CompleteListener = container.TryResolve<ILevelCompleteListener>();
}

void LevelCompleteState::PreConfigurateSessionData(SessionArgs& sessionData) { sessionData.IsWin = true; }

void LevelCompleteState::OnEnter() {
    LevelEndState::OnEnter();
    UserModel& data = UserProfile->Data();
    // With index 4 just won, the index becomes 5 while CurrentLevelNumber, set at level start,
    // stays 5, so the listener below still gets the number of the finished level.
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() + 1);
    data.CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    if (GameConfig->UnloadLevelBeforeResult) LevelLoader->TryHideCurrentLevel();
    // The index has moved on already: this preloads the next level.
    if (GameConfig->LevelPreLoads) LevelLoader->Load(GetTargetLevelId(), {});
    OnTrackEvent();
    if (CompleteListener) CompleteListener->OnLevelComplete(data.CurrentLevelNumber);
    // With no result screen there is nothing to wait for a choice on, so the state heads for the
    // menu at once.
    if (!TryShowResult()) OnReturnToMenu();
}

void LevelCompleteState::OnTrackEvent() {
    SendAttemptsEvent(*Analytics, GameEvents::CompleteLevel, UserProfile->Data().AttemptsCount);
}

void LevelCompleteState::OnLevelRestart() {
    RewindLevelForReplay();
    SetTrigger(GameState::OnNext);
}

void LevelCompleteState::RewindLevelForReplay() {
    UserModel& data = UserProfile->Data();
    // Takes back the step made in OnEnter, for example from 5 to 4, so it must run only once per
    // entry.
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() - 1);
    // The next level start then counts the replay as attempt 1 of this index.
    data.AttemptsLevel -= 1;
    data.AttemptsCount = 1;
    UserProfile->Save();
}

}  // namespace varno
