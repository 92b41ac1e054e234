/*
 * Holds back the level load until the curtain has been told to close. PreloadTargetLevel makes the
 * first attempt; while a show command for the curtain is in progress, OnUpdate repeats it, and the
 * callback given with the close request then starts the load.
 */
#include "game/states/CustomLoadingState.h"

#include "core/ui/PanelCommand.h"
#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "game/panels/PanelLookup.h"
#include "game/transact/TransactCurtain.h"
#include "game/transact/TransactPanel.h"

namespace zaffle {

void CustomLoadingState::Inject(varno::engine::DiContainer& container) {
    LoadingState::Inject(container);
    UiManager = &container.Resolve<varno::UIManager>();
}

void CustomLoadingState::PreloadTargetLevel() { CloseCurtainThenLoad(); }

void CustomLoadingState::OnUpdate() {
    if (m_closeCurtainPending) CloseCurtainThenLoad();
}

void CustomLoadingState::CloseCurtainThenLoad() {
    // Recomputed on each attempt, so the retries stop by themselves once the close is issued.
    m_closeCurtainPending = CurtainShowUnderWay();
    if (m_closeCurtainPending) return;
    std::weak_ptr<int> alive = m_alive;
    // Nothing cancels the curtain's continuation: LoadTargetLevel does nothing once the
    // state has been left.
    SetTransactPanelOpen(*UiManager, false, [this, alive] {
        if (!alive.expired()) LoadTargetLevel();
    });
}

bool CustomLoadingState::CurtainShowUnderWay() const {
    auto guid = TryGuidOf(*UiManager, TransactPanel::kFullName);
    // Without an identifier for the curtain there is no show to wait for.
    if (!guid) return false;
    for (const auto& command : UiManager->CommandsInProgress())
        if (command->CommandKind() == varno::PanelCommand::Kind::Show && command->PanelId() == *guid) return true;
    return false;
}

void CustomLoadingState::OnExit() {
    // A pending retry is dropped here, so a later entry does not begin with a stale one.
    m_closeCurtainPending = false;
    LoadingState::OnExit();
}

}  // namespace zaffle
