/*
 * Shows the menu panel while the state is on and moves on when the state is completed. With the
 * menu switched off, entry completes the state itself and exit leaves the panel alone.
 */
#include "gamecore/states/MenuState.h"

#include "core/ui/UIManager.h"
#include "engine/di/DiContainer.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/MenuPanelData.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelLoader.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/StateRequests.h"

namespace varno {

void MenuState::Inject(engine::DiContainer& container) {
    BaseGameState::Inject(container);
    UiManager = &container.Resolve<UIManager>();
}

void MenuState::OnEnter() {
    if (!GameConfig->ShowMenu) {
        // Called directly rather than through a request, so an override of OnStateComplete also
        // governs the skipped menu.
        OnStateComplete();
        return;
    }
    ShowMenuPanel();
    // The empty callback means nothing here waits for the level to appear.
    if (GameConfig->ShowLevelOnMenu) LevelLoader->Show(GetTargetLevelId(), {}, false);
}

void MenuState::OnStateComplete() { SetTrigger(GameState::OnNext); }

void MenuState::OnExit() {
    if (GameConfig->ShowMenu) HideMenuPanel();
}

// The cast also accepts states derived from LevelCompleteState, and a null previous state gives
// false.
std::shared_ptr<MenuPanelData> MenuState::CreatePanelData() const {
    return std::make_shared<MenuPanelData>(dynamic_cast<LevelCompleteState*>(GameState->PreviewState()) != nullptr);
}

void MenuState::ShowMenuPanel() {
    UiManager->ShowPanel(GuidOfPanel(UiManager->PanelGuids(), kMenuPanelFullName), CreatePanelData());
}

void MenuState::HideMenuPanel() {
    UiManager->HidePanel(GuidOfPanel(UiManager->PanelGuids(), kMenuPanelFullName));
}

}  // namespace varno
