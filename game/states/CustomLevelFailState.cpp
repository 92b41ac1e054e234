#include "game/states/CustomLevelFailState.h"

#include "ads/contract/IAds.h"
#include "core/modules/model/User.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "game/states/MasterVolume.h"
#include "gamecore/states/GameState.h"

namespace zaffle {

void CustomLevelFailState::Inject(varno::engine::DiContainer& container) {
    LevelFailState::Inject(container);
    Ads = &container.Resolve<varno::IAds>();
}

void CustomLevelFailState::OnReturnToMenu() {
    if (m_toMenu.IsSetTriggerToMenu() || m_toMenu.IsWaiting()) return;
    // The next start replays this level from its first sublevel.
    UserProfile->Data().CurrentSubLevel.SetValue(0);
    UserProfile->Save();
    m_toMenu.Start(*Ads, MasterVolume::Of(*Animator), kInterstitialPlacement,
                   [this] { SetTrigger(varno::GameState::ToMenu); });
}

void CustomLevelFailState::OnExit() {
    m_toMenu.Arm();
    LevelFailState::OnExit();
}

}  // namespace zaffle
