#pragma once
// Script access to the buttons of the panels on screen, named "<PanelClass>.<field>", the
// panel class by its short or full table name: "ConfirmPopupPanel.m_button",
// "Varno.Modules.Core.UI.MessageBoards.DialoguePopupPanel.m_declineButton".
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {
class Button;
}

namespace varno {

class UIManager;
class UIPanel;

namespace PanelButtons {

// The button, or none when no shown panel of that class has that field.
engine::Button* Find(const UIManager& manager, std::string_view path);
// Clicks it; false (with an error "Button '{0}' not found") when there is none or it
// does not take the click (not interactable, inactive).
bool Click(const UIManager& manager, std::string_view path);
// Every "<ShortClass>.<field>" of the panels on screen, for a script to list.
std::vector<std::string> List(const UIManager& manager);

}  // namespace PanelButtons
}  // namespace varno
