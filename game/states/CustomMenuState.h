#pragma once
// CustomMenuState: the framework menu state, telling the menu whether the game's own
// level-complete state came just before it. The menu panel it shows under the framework
// menu's identifier is the game's CustomMenuPanel.
#include "gamecore/states/MenuState.h"

#include <string_view>

namespace zaffle {

class CustomMenuState : public varno::MenuState {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomMenuState";

protected:
    std::shared_ptr<varno::MenuPanelData> CreatePanelData() const override;
};

}  // namespace zaffle
