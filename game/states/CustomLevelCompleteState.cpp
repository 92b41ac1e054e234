/*
 * Records a win and moves the player on. Entering advances and saves the profile, unloads the old
 * level and preloads the next if the config says so, reports the completion, then tries to open
 * the result screen. The state is left by the OnNext trigger, either onward or to replay the
 * finished level, or by the menu trigger after an interstitial.
 */
#include "game/states/CustomLevelCompleteState.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "game/states/MasterVolume.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelCompleteListener.h"
#include "gamecore/states/ILevelLoader.h"

namespace zaffle {

void CustomLevelCompleteState::Inject(varno::engine::DiContainer& container) {
    LevelEndState::Inject(container);
    Analytics = &container.Resolve<varno::IAnalytics>();
    Ads = &container.Resolve<varno::IAds>();
    // Optional: a game without user-acquisition milestones binds no listener.
    CompleteListener = container.TryResolve<varno::ILevelCompleteListener>();
}

void CustomLevelCompleteState::PreConfigurateSessionData(varno::SessionArgs& sessionData) {
    sessionData.IsWin = true;
}

void CustomLevelCompleteState::OnEnter() {
    // Armed before the rest because the last line of this method may already start the way to the
    // menu.
    m_toMenu.Arm();
    LevelEndState::OnEnter();
    varno::UserModel& data = UserProfile->Data();
    // Finishing index 4 stores 5 with sublevel 0, and this is saved before any level is unloaded
    // or loaded.
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() + 1);
    data.CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    if (GameConfig->UnloadLevelBeforeResult) LevelLoader->TryHideCurrentLevel();
    // The index has moved on already: this preloads the next level.
    if (GameConfig->LevelPreLoads) LevelLoader->Load(GetTargetLevelId(), {});
    OnTrackEvent();
    if (CompleteListener) CompleteListener->OnLevelComplete(data.CurrentLevelNumber);
    if (!TryShowResult()) OnReturnToMenu();
}

void CustomLevelCompleteState::OnTrackEvent() {
    // Reads the attempts of the finished level, which OnLevelRestart would reset to 1.
    varno::SendAttemptsEvent(*Analytics, varno::GameEvents::CompleteLevel, UserProfile->Data().AttemptsCount);
}

void CustomLevelCompleteState::OnReturnToMenu() {
    m_toMenu.Start(*Ads, MasterVolume::Of(*Animator), kInterstitialPlacement,
                   [this] { SetTrigger(varno::GameState::ToMenu); });
}

void CustomLevelCompleteState::OnStateComplete() { SetTrigger(varno::GameState::OnNext); }

void CustomLevelCompleteState::OnLevelRestart() {
    varno::UserModel& data = UserProfile->Data();
    // Undoes the advance made in OnEnter (5 goes back to 4), so the OnNext trigger below leads to
    // a replay.
    data.CurrentLevelIndex.SetValue(data.CurrentLevelIndex.Value() - 1);
    // The next level start then counts the replay as attempt 1 of this index.
    data.AttemptsLevel -= 1;
    data.AttemptsCount = 1;
    UserProfile->Save();
    SetTrigger(varno::GameState::OnNext);
}

void CustomLevelCompleteState::OnExit() {
    // Cancelling drops the continuation, so an ad event that comes after leaving cannot set the
    // menu trigger.
    m_toMenu.Cancel();
    LevelEndState::OnExit();
}

}  // namespace zaffle
