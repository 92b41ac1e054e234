#pragma once
// CustomMenuState: the framework menu state under the game's own name in the game's state
// graph. The menu is told a level was just completed when the game's level-complete state
// (a framework one by derivation) came before it; the menu panel it shows under the
// framework menu's identifier is the game's CustomMenuPanel.
#include "gamecore/states/MenuState.h"

#include <string_view>

namespace zaffle {

class CustomMenuState : public varno::MenuState {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomMenuState";
};

}  // namespace zaffle
