/*
 * Handles a lost level, with the animator's restart counter deciding whether the loss is final.
 * The counter is copied into the session on entry, and the rest of the entry works from that copy.
 */
#include "gamecore/states/LevelFailState.h"

#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"

namespace varno {

void LevelFailState::PreConfigurateSessionData(SessionArgs& sessionData) {
    sessionData.IsWin = false;
    sessionData.RestartsCount = GetInteger(GameState::Parameters::Restarts);
}

void LevelFailState::OnEnter() {
    LevelEndState::OnEnter();
    TryShowResult();
    // Starting with one free restart, the first fail records 1 and sets the counter to 0; the
    // second records 0 and sends the fail event.
    int restarts = GameCoreDataModel->LastSessionData().RestartsCount;
    if (restarts <= 0) OnTrackEvent();
    else SetInteger(GameState::Parameters::Restarts, restarts - 1);
}

void LevelFailState::OnTrackEvent() {
    SendAttemptsEvent(*Analytics, GameEvents::FailLevel, UserProfile->Data().AttemptsCount);
}

void LevelFailState::OnLevelRestart() {
    SetTrigger(GameState::OnLevelRestart);
    UserProfile->IncAttemptsCount();
}

}  // namespace varno
