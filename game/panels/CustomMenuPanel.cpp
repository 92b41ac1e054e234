/*
 * Runs the menu's opening sequence and decides when the start button becomes usable. ShowPanel
 * disables the button; OnMenuShown then either goes on at once or subscribes to the curtain's
 * opening, and both paths end in TryShowRateUs, which enables it. The curtain token doubles as the
 * waiting flag, so hiding, destruction and the curtain's opening all clear it through
 * StopWaitingForCurtain.
 */
#include "game/panels/CustomMenuPanel.h"

#include "core/modules/coins/CoinsPanel.h"
#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/panels/ButtonWidget.h"
#include "game/panels/PanelLookup.h"
#include "game/transact/TransactPanel.h"

namespace zaffle {

void CustomMenuPanel::Inject(varno::engine::DiContainer& container) {
    MenuPanel::Inject(container);
    m_uiManager = &container.Resolve<varno::UIManager>();
}

void CustomMenuPanel::OnDestroy() {
    StopWaitingForCurtain();
    MenuPanel::OnDestroy();
}

std::map<std::string, varno::engine::Button*> CustomMenuPanel::ButtonFields() const {
    std::map<std::string, varno::engine::Button*> fields{{"m_startButton", m_startButton}};
    if (m_shopButton && m_shopButton->m_button) fields["m_shopButton"] = m_shopButton->m_button;
    return fields;
}

void CustomMenuPanel::ShowPanel(bool showInstance) {
    // Disabled before the base call: done afterwards, it could undo an enable made while the base
    // shows the panel.
    if (m_startButton) m_startButton->SetInteractable(false);
    MenuPanel::ShowPanel(showInstance);
    if (m_shopButton) m_shopButton->ShowWidget(nullptr, true);
}

void CustomMenuPanel::OnMenuShown() {
    varno::UIManager* ui = UiManager();
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    if (curtain && curtain->IsShow()) {
        // A second subscription would overwrite the token of the first, which could then no longer
        // be withdrawn.
        if (IsWaitingForCurtain()) return;
        m_curtain = curtain;
        m_curtainToken = curtain->EventOpenAnimationFinished.Subscribe(
            [this](TransactPanel*) { OnTransactOpenAnimationFinished(); });
        return;
    }
    ShowCoinsPanelIfHidden();
    TryShowRateUs();
}

void CustomMenuPanel::HidePanel(bool hideInstance) {
    StopWaitingForCurtain();
    if (m_shopButton) m_shopButton->HideWidget(true);
    MenuPanel::HidePanel(hideInstance);
}

void CustomMenuPanel::OnTransactOpenAnimationFinished() {
    // Ending the wait first makes this a single step per wait; a later opening of the same curtain
    // does not repeat it.
    StopWaitingForCurtain();
    TryShowRateUs();
    ShowCoinsPanelIfHidden();
}

void CustomMenuPanel::TryShowRateUs() {
    MenuPanel::TryShowRateUs();
    if (m_startButton) m_startButton->SetInteractable(true);
}

void CustomMenuPanel::ShowCoinsPanelIfHidden() {
    varno::UIManager* ui = UiManager();
    if (!ui) return;
    auto guid = TryGuidOf(*ui, varno::CoinsPanel::kFullName);
    if (guid && !ui->IsShow(*guid)) ui->ShowPanel(*guid);
}

varno::UIManager* CustomMenuPanel::UiManager() const { return m_uiManager ? m_uiManager : Manager(); }

void CustomMenuPanel::OnStartGame() {
    // Pressed once: the level starts and the menu goes, so the button must not start another.
    if (CompleteMenuState() && m_startButton) m_startButton->gameObject().SetActive(false);
}

void CustomMenuPanel::StopWaitingForCurtain() {
    if (auto* curtain = m_curtain.Get(); curtain && IsWaitingForCurtain())
        curtain->EventOpenAnimationFinished.Unsubscribe(m_curtainToken);
    // Both are reset even when the curtain is already gone, since a leftover token would still
    // count as waiting.
    m_curtain.Reset();
    m_curtainToken = varno::engine::kNoEventToken;
}

}  // namespace zaffle
