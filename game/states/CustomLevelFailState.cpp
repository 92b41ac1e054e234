#include "game/states/CustomLevelFailState.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/audio/MasterVolume.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"

namespace zaffle {

void CustomLevelFailState::Inject(varno::engine::DiContainer& container) {
    LevelEndState::Inject(container);
    Analytics = &container.Resolve<varno::IAnalytics>();
    Ads = &container.Resolve<varno::IAds>();
}

void CustomLevelFailState::PreConfigurateSessionData(varno::SessionArgs& sessionData) {
    sessionData.IsWin = false;
    sessionData.RestartsCount = GetInteger(varno::GameState::Parameters::Restarts);
}

void CustomLevelFailState::OnEnter() {
    LevelEndState::OnEnter();
    TryShowResult();
    int restarts = GameCoreDataModel->LastSessionData().RestartsCount;
    if (restarts <= 0) OnTrackFailEvent();
    else SetInteger(varno::GameState::Parameters::Restarts, restarts - 1);
}

void CustomLevelFailState::OnTrackFailEvent() {
    varno::SendAttemptsEvent(*Analytics, varno::GameEvents::FailLevel, UserProfile->Data().AttemptsCount);
}

void CustomLevelFailState::OnReturnToMenu() {
    if (m_toMenu.IsSetTriggerToMenu() || m_toMenu.IsWaiting()) return;
    // The next start replays this level from its first sublevel.
    UserProfile->Data().CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    m_toMenu.Start(*Ads, varno::engine::MasterVolume::Of(*Animator), kInterstitialPlacement,
                   [this] { SetTrigger(varno::GameState::ToMenu); });
}

void CustomLevelFailState::OnStateComplete() { SetTrigger(varno::GameState::OnNext); }

void CustomLevelFailState::OnLevelRestart() {
    SetTrigger(varno::GameState::OnLevelRestart);
    UserProfile->IncAttemptsCount();
}

void CustomLevelFailState::OnExit() {
    m_toMenu.Arm();
    LevelEndState::OnExit();
}

}  // namespace zaffle
