#include "gamecore/states/LoadingState.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelLoader.h"

namespace varno {

void LoadingState::Inject(engine::DiContainer& container) {
    BaseGameState::Inject(container);
    Analytics = &container.Resolve<IAnalytics>();
    Ads = &container.Resolve<IAds>();
}

void LoadingState::OnEnter() {
    Ads->ClearInterstitialTimer();
    if (GameConfig->LevelPreLoads) PreloadTargetLevel();
    else SetTrigger(GameState::OnNext);
}

void LoadingState::LoadTargetLevel() {
    if (!IsOnState()) return;
    // A load that finishes after the state was left (or its animator went) must not push
    // the next state on.
    LevelLoader->Load(GetTargetLevelId(), [self = engine::Ref<LoadingState>(this)] {
        if (LoadingState* state = self.Get(); state && state->IsOnState()) state->SetTrigger(GameState::OnNext);
    });
}

void LoadingState::OnExit() {
    m_isComplete = true;
    SendGameEvent(*Analytics, GameEvents::CompleteLoad);
}

}  // namespace varno
