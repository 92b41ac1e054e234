#pragma once
// Panels and their buttons named the way a tester names them: a panel by its class's short
// or full name ("CustomMenuPanel", "Content.ZaffleContent.Mono.CustomMenuPanel"), or by the
// framework class it stands for where the game's panel table maps that class to the same
// template ("MenuPanel" finds the game's CustomMenuPanel); a button as "Class.m_field".
#include <string_view>

namespace varno {
class UIManager;
}
namespace varno::engine {
class Button;
}

namespace zaffle::play {

// How far a button is from taking a click, as a tester sees it; each state names the first
// of the three conditions that fails.
enum class ButtonState {
    NotFound,         // no panel on screen of that class has that button
    NotShown,         // its panel is not fully shown, or the button is switched off
    NotInteractable,  // shown, but it does not take clicks now (disabled, a blocking group)
    Ready,
};
std::string_view ToString(ButtonState state);

struct FoundButton {
    varno::engine::Button* button = nullptr;  // set unless NotFound
    ButtonState state = ButtonState::NotFound;
};

// The button at "Class.m_field" among the panels on screen; where several panels answer,
// the one nearest to taking the click.
FoundButton FindButton(const varno::UIManager& ui, std::string_view path);

// A panel of that class is fully shown.
bool IsPanelShown(const varno::UIManager& ui, std::string_view panelClass);

}  // namespace zaffle::play
