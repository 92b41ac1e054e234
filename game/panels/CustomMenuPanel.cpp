#include "game/panels/CustomMenuPanel.h"

#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/model/User.h"
#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/panels/ButtonWidget.h"
#include "engine/ui/Text.h"
#include "game/panels/PanelLookup.h"
#include "game/transact/TransactPanel.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/StateRequests.h"

#include <fmt/format.h>

namespace zaffle {

void CustomMenuPanel::Inject(varno::engine::DiContainer& container) {
    UiPanel::Inject(container);
    m_stateComplete = container.TryResolve<varno::IStateComplete>();
    m_modulesController = container.TryResolve<varno::ModulesController>();
    m_gameCoreConfig = container.TryResolve<varno::GameCoreConfig>();
    m_uiManager = container.TryResolve<varno::UIManager>();
    m_user = container.TryResolve<varno::User>();
}

void CustomMenuPanel::Awake() {
    UiPanel::Awake();
    if (m_startButton) m_startClickToken = m_startButton->onClick.Subscribe([this] { OnStartGame(); });
}

void CustomMenuPanel::OnDestroy() {
    StopWaitingForCurtain();
    // The button is part of this panel's tree and is destroyed with it; its event goes too.
    m_startClickToken = varno::engine::kNoEventToken;
    UiPanel::OnDestroy();
}

std::map<std::string, varno::engine::Button*> CustomMenuPanel::ButtonFields() const {
    std::map<std::string, varno::engine::Button*> fields{{"m_startButton", m_startButton}};
    if (m_shopButton && m_shopButton->m_button) fields["m_shopButton"] = m_shopButton->m_button;
    return fields;
}

void CustomMenuPanel::ShowPanel(bool showInstance) {
    if (m_startButton) m_startButton->SetInteractable(false);
    UiPanel::ShowPanel(showInstance);
    if (m_user && m_levelText) m_levelText->SetText(fmt::format("Level {}", m_user->Data().CurrentLevelNumber));
    if (m_shopButton) m_shopButton->ShowWidget(nullptr, true);

    varno::UIManager* ui = UiManager();
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    if (curtain && curtain->IsShow()) {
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
    UiPanel::HidePanel(hideInstance);
}

void CustomMenuPanel::OnTransactOpenAnimationFinished() {
    StopWaitingForCurtain();
    TryShowRateUs();
    ShowCoinsPanelIfHidden();
}

void CustomMenuPanel::TryShowRateUs() {
    const auto& data = Data();
    if (data && data->LevelCompleted && m_gameCoreConfig && m_gameCoreConfig->ShowRateUs && m_modulesController)
        m_modulesController->TryShowModule(kRateUsModuleName);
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
    if (!m_stateComplete) {
        varno::engine::Log::Error("{}: no game state to complete", kFullName);
        return;
    }
    m_stateComplete->OnStateComplete();
    // Pressed once: the level starts and the menu goes, so the button must not start another.
    if (m_startButton) m_startButton->gameObject().SetActive(false);
}

void CustomMenuPanel::StopWaitingForCurtain() {
    if (auto* curtain = m_curtain.Get(); curtain && IsWaitingForCurtain())
        curtain->EventOpenAnimationFinished.Unsubscribe(m_curtainToken);
    m_curtain.Reset();
    m_curtainToken = varno::engine::kNoEventToken;
}

}  // namespace zaffle
