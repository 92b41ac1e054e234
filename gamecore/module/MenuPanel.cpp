/*
 * Fetches the menu's services, writes the user's current level number on the label and turns a
 * start click into the completion of the menu state. Inject has to run before ShowPanel, which
 * reads m_user unchecked. A show ends in OnMenuShown, which leads to the rate-us step unless a
 * derived menu overrides it.
 */
#include "gamecore/module/MenuPanel.h"

#include "core/modules/framework/ModulesController.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/StateRequests.h"

#include <fmt/format.h>

namespace varno {

void MenuPanel::Inject(engine::DiContainer& container) {
    UiPanel<MenuPanelData>::Inject(container);
    m_stateComplete = &container.Resolve<IStateComplete>();
    m_modulesController = &container.Resolve<ModulesController>();
    m_gameCoreConfig = &container.Resolve<GameCoreConfig>();
    m_user = &container.Resolve<User>();
}

void MenuPanel::Awake() {
    UiPanel<MenuPanelData>::Awake();
    // Released with the panel; safe when the button (part of the panel's tree) goes first.
    if (m_startButton) m_startClick = m_startButton->onClick.SubscribeScoped([this] { OnStartGame(); });
}

void MenuPanel::ShowPanel(bool showInstance) {
    UiPanel<MenuPanelData>::ShowPanel(showInstance);
    if (m_levelText) m_levelText->SetText(fmt::format("Level {}", m_user->Data().CurrentLevelNumber));
    OnMenuShown();
}

void MenuPanel::TryShowRateUs() {
    const auto& data = Data();
    // Missing data counts as no completed level, so the rate-us module is not asked for.
    if (data && data->LevelCompleted && m_gameCoreConfig->ShowRateUs)
        m_modulesController->TryShowModule(kRateUsModuleName);
}

void MenuPanel::OnStartGame() { CompleteMenuState(); }

bool MenuPanel::CompleteMenuState() {
    // Null until Inject has run; a start click then ends in the logged error, and OnStartGame
    // drops the false.
    if (!m_stateComplete) {
        engine::Log::Error("{}: no game state to complete", FullName());
        return false;
    }
    m_stateComplete->OnStateComplete();
    return true;
}

}  // namespace varno
