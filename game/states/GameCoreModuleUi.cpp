/*
 * Keeps the curtain and the in-level panel in step with the state machine. OnInit shows the
 * curtain and subscribes to state changes; from then on level and sublevel starts show the game
 * panel, and a fail or completion hides it. A level start goes through a routine that waits for
 * the previous panel to disappear, and m_waitingForOldPanel keeps the sublevel handler out of the
 * way meanwhile. OnDeInit hides the curtain and removes the subscriptions.
 */
#include "game/states/GameCoreModuleUi.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/panels/GamePanel.h"
#include "game/panels/PanelLookup.h"
#include "game/states/CustomLevelCompleteState.h"
#include "game/states/CustomLevelFailState.h"
#include "game/transact/TransactPanel.h"
#include "gamecore/states/LevelStartState.h"
#include "gamecore/states/StateManagerProxy.h"
#include "gamecore/states/SubLevelStartState.h"

namespace zaffle {

using varno::BaseGameState;

void GameCoreModuleUi::OnInject(varno::engine::DiContainer& container) {
    ModuleUi::OnInject(container);
    m_stateManager = &container.Resolve<varno::StateManagerProxy>();
}

void GameCoreModuleUi::OnInit() {
    ModuleUi::OnInit();
    if (auto* ui = UiManager()) {
        if (auto guid = TryGuidOf(*ui, TransactPanel::kFullName))
            ui->ShowPanel(*guid, std::make_shared<TransactPanel::TransactData>(true), nullptr, {}, false);
    } else {
        varno::engine::Log::Error("{}: no UIManager is bound, the curtain and the game panel stay away", FullName);
    }

    auto& enter = m_stateManager->StateEnterSubscribers;
    m_tokens.levelStart = enter.Subscribe<varno::LevelStartState>([this](BaseGameState& s) { OnLevelStart(s); });
    m_tokens.levelFail = enter.Subscribe<CustomLevelFailState>([this](BaseGameState& s) { OnLevelFail(s); });
    m_tokens.levelComplete =
        enter.Subscribe<CustomLevelCompleteState>([this](BaseGameState& s) { OnLevelComplete(s); });
    m_tokens.subLevelStart =
        enter.Subscribe<varno::SubLevelStartState>([this](BaseGameState& s) { OnSubLevelStart(s); });
    m_tokens.enterAny = enter.Subscribe([this](BaseGameState& s) { OnEnterBaseGameState(s); });
    m_tokens.exitAny =
        m_stateManager->StateExitSubscribers.Subscribe([this](BaseGameState& s) { OnExitBaseGameState(s); });
    m_subscribed = true;
}

void GameCoreModuleUi::OnDeInit() {
    // The name is checked first, so GuidOf is not asked for a curtain panel that is not
    // registered.
    if (auto* ui = UiManager(); ui && ui->PanelGuids().count(TransactPanel::kFullName))
        ui->HidePanel(ui->GuidOf<TransactPanel>());
    Unsubscribe();
    ModuleUi::OnDeInit();
}

// Each typed token goes back under the state type it was subscribed with. The m_subscribed flag
// makes a second call, or one without OnInit, do nothing.
void GameCoreModuleUi::Unsubscribe() {
    if (!m_subscribed) return;
    auto& enter = m_stateManager->StateEnterSubscribers;
    enter.Unsubscribe<varno::LevelStartState>(m_tokens.levelStart);
    enter.Unsubscribe<CustomLevelFailState>(m_tokens.levelFail);
    enter.Unsubscribe<CustomLevelCompleteState>(m_tokens.levelComplete);
    enter.Unsubscribe<varno::SubLevelStartState>(m_tokens.subLevelStart);
    enter.Unsubscribe(m_tokens.enterAny);
    m_stateManager->StateExitSubscribers.Unsubscribe(m_tokens.exitAny);
    m_subscribed = false;
}

void GameCoreModuleUi::OnShow() {
    ModuleUi::OnShow();
    if (!m_startPanelRef.PanelId()) OnUIShowed();
}

void GameCoreModuleUi::OnLevelStart(BaseGameState&) {
    auto* ui = UiManager();
    if (!ui) return;
    auto guid = TryGuidOf(*ui, GamePanel::kFullName);
    if (!guid) return;
    // A routine left from an earlier start is stopped so that two cannot both show the panel. The
    // flag is reset by hand because a stopped routine no longer reaches the line that clears it.
    if (m_showRoutine) StopRoutine(m_showRoutine);
    m_waitingForOldPanel = false;
    m_showRoutine = StartRoutine(ShowGamePanelAfresh(*guid));
}

// Takes the identifier by value, since the coroutine can live on after OnLevelStart's local is
// gone. If the old panel is still found on two checks, the routine yields two frames, then clears
// the flag and shows the panel; with no old panel it does not yield at all.
varno::engine::Routine GameCoreModuleUi::ShowGamePanelAfresh(std::string guid) {
    while (GamePanelPresent(guid)) {
        m_waitingForOldPanel = true;
        co_await varno::engine::NextFrame{};
    }
    m_waitingForOldPanel = false;
    UiManager()->ShowPanel(guid);
}

bool GameCoreModuleUi::GamePanelPresent(const std::string& guid) const {
    auto* ui = UiManager();
    return ui && ui->TryGetPanel(guid) != nullptr;
}

void GameCoreModuleUi::OnSubLevelStart(BaseGameState&) {
    // A level start still waiting for the old panel to leave shows it itself; a second show
    // now would race that panel's hide.
    if (m_waitingForOldPanel) return;
    ShowGamePanel();
}

void GameCoreModuleUi::ShowGamePanel() {
    auto* ui = UiManager();
    if (!ui) return;
    // A panel already showing is left alone, so going from one sublevel to the next does not show
    // it again.
    if (auto guid = TryGuidOf(*ui, GamePanel::kFullName); guid && !ui->IsShow(*guid)) ui->ShowPanel(*guid);
}

void GameCoreModuleUi::OnLevelFail(BaseGameState&) { HideGamePanel(); }
void GameCoreModuleUi::OnLevelComplete(BaseGameState&) { HideGamePanel(); }

void GameCoreModuleUi::HideGamePanel() {
    auto* ui = UiManager();
    if (!ui) return;
    // The pending show is stopped before the hide; otherwise a level that ends while the old panel
    // is still closing would get its panel after it is over.
    if (m_showRoutine) StopRoutine(m_showRoutine);
    m_showRoutine = {};
    m_waitingForOldPanel = false;
    if (auto guid = TryGuidOf(*ui, GamePanel::kFullName)) ui->HidePanel(*guid);
}

}  // namespace zaffle
