#pragma once
// MenuState: shows the menu panel (telling it whether a level was just completed) and,
// when configured, the level to play behind it; the menu's start button completes the
// state. Without a menu the state passes straight on.
#include "gamecore/states/BaseGameState.h"

#include <memory>
#include <string_view>

namespace varno {

class MenuPanelData;
class UIManager;

class MenuState : public BaseGameState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.MenuState";

    void Inject(engine::DiContainer& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;

    // The panel's data; the base tells whether the previous state completed a level.
    virtual std::shared_ptr<MenuPanelData> CreatePanelData() const;
    void ShowMenuPanel();
    void HideMenuPanel();

    UIManager* UiManager = nullptr;
};

}  // namespace varno
