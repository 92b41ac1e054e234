#include "game/states/CustomLevelCompleteState.h"

#include "ads/contract/IAds.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "game/states/MasterVolume.h"
#include "gamecore/states/GameState.h"

namespace zaffle {

void CustomLevelCompleteState::Inject(varno::engine::DiContainer& container) {
    LevelCompleteState::Inject(container);
    Ads = &container.Resolve<varno::IAds>();
}

void CustomLevelCompleteState::OnEnter() {
    // Armed first: without a result screen the framework's enter goes back to the menu itself.
    m_toMenu.Arm();
    LevelCompleteState::OnEnter();
}

void CustomLevelCompleteState::OnReturnToMenu() {
    m_toMenu.Start(*Ads, MasterVolume::Of(*Animator), kInterstitialPlacement,
                   [this] { SetTrigger(varno::GameState::ToMenu); });
}

void CustomLevelCompleteState::OnExit() {
    m_toMenu.Cancel();
    LevelCompleteState::OnExit();
}

}  // namespace zaffle
