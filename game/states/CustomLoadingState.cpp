#include "game/states/CustomLoadingState.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "core/ui/PanelCommand.h"
#include "game/panels/PanelLookup.h"
#include "game/transact/TransactCurtain.h"
#include "game/transact/TransactPanel.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/GameEvents.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelLoader.h"

namespace zaffle {

void CustomLoadingState::Inject(varno::engine::DiContainer& container) {
    BaseGameState::Inject(container);
    Analytics = &container.Resolve<varno::IAnalytics>();
    Ads = &container.Resolve<varno::IAds>();
    UiManager = &container.Resolve<varno::UIManager>();
}

void CustomLoadingState::OnEnter() {
    Ads->ClearInterstitialTimer();
    if (!GameConfig->LevelPreLoads) {
        SetTrigger(varno::GameState::OnNext);
        return;
    }
    if (!UiManager) {
        varno::engine::Log::Error("CustomLoadingState: no UIManager is bound, loading without the curtain");
        LoadTargetLevel();
        return;
    }
    CloseCurtainThenLoad();
}

void CustomLoadingState::OnUpdate() {
    if (m_closeCurtainPending) CloseCurtainThenLoad();
}

void CustomLoadingState::CloseCurtainThenLoad() {
    m_closeCurtainPending = CurtainShowUnderWay();
    if (m_closeCurtainPending) return;
    std::weak_ptr<int> alive = m_alive;
    SetTransactPanelOpen(*UiManager, false, [this, alive] {
        if (!alive.expired()) LoadTargetLevel();
    });
}

bool CustomLoadingState::CurtainShowUnderWay() const {
    auto guid = TryGuidOf(*UiManager, TransactPanel::kFullName);
    if (!guid) return false;
    for (const auto& command : UiManager->CommandsInProgress())
        if (command->CommandKind() == varno::PanelCommand::Kind::Show && command->PanelId() == *guid) return true;
    return false;
}

void CustomLoadingState::LoadTargetLevel() {
    // Nothing cancels the curtain's continuation: a state already left must not load or move on.
    if (!IsOnState()) return;
    LevelLoader->Load(GetTargetLevelId(), [self = varno::engine::Ref<CustomLoadingState>(this)] {
        if (CustomLoadingState* state = self.Get(); state && state->IsOnState()) state->SetTrigger(varno::GameState::OnNext);
    });
}

void CustomLoadingState::OnExit() {
    m_closeCurtainPending = false;
    m_isComplete = true;
    varno::SendGameEvent(*Analytics, varno::GameEvents::CompleteLoad);
}

}  // namespace zaffle
