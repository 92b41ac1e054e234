/*
 * Finds panels and buttons by the names a tester types. FindButton splits the path into class and
 * field, goes through the manager's panels, keeps those that answer to the class, and grades the
 * matching button with StateOf. IsPanelShown uses the same name test but asks only whether the
 * panel is fully shown. Nothing is cached, so an answer holds only for the moment of the call.
 */
#include "apps/zaffle/play/PanelLookup.h"

#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "engine/debug/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <string>

namespace zaffle::play {

namespace {

// "Varno.GameCore.UI.Panels.MenuPanel" answers to "MenuPanel" and to its full name.
bool NameMatches(std::string_view fullName, std::string_view wanted) {
    if (fullName == wanted) return true;
    // Only the part after the last dot counts as the short name; a partly qualified name such as
    // "Panels.MenuPanel" does not match.
    auto dot = fullName.rfind('.');
    return dot != std::string_view::npos && fullName.substr(dot + 1) == wanted;
}

// Tries the panel's own full name, then its C++ type name, then the class names whose table row
// has the same guid. The last step is how one panel answers to several classes.
bool Answers(const varno::UIManager& ui, const std::string& guid, const varno::UIPanel& panel, std::string_view name) {
    if (const char* fullName = panel.FullName(); fullName && NameMatches(fullName, name)) return true;
    if (varno::engine::ShortTypeName(typeid(panel)) == name) return true;
    // Classes the table shows from this panel's template.
    for (const auto& [className, rowGuid] : ui.PanelGuids())
        if (rowGuid == guid && NameMatches(className, name)) return true;
    return false;
}

ButtonState StateOf(const varno::UIPanel& panel, const varno::engine::Button& button) {
    // Any panel state other than Show counts as not shown, even if the button object itself is
    // active.
    if (panel.State() != varno::UIPanel::PanelState::Show || !button.gameObject().activeInHierarchy())
        return ButtonState::NotShown;
    return button.IsInteractable() ? ButtonState::Ready : ButtonState::NotInteractable;
}

}  // namespace

std::string_view ToString(ButtonState state) {
    switch (state) {
        case ButtonState::NotFound: return "not found";
        case ButtonState::NotShown: return "not shown";
        case ButtonState::NotInteractable: return "not interactable";
        case ButtonState::Ready: return "ready";
    }
    // Reached only by a value outside the enum.
    return "not found";
}

FoundButton FindButton(const varno::UIManager& ui, std::string_view path) {
    FoundButton best;
    // Splits at the last dot, so a full class name with dots of its own still works:
    // "A.B.MenuPanel.m_startButton" gives class "A.B.MenuPanel" and field "m_startButton". A path
    // without a dot finds nothing.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return best;
    const std::string_view className = path.substr(0, dot);
    const std::string field(path.substr(dot + 1));
    for (const auto& [guid, ref] : ui.Panels()) {
        const varno::UIPanel* panel = ref.Get();
        if (!panel || !Answers(ui, guid, *panel, className)) continue;
        const auto buttons = panel->ButtonFields();
        const auto it = buttons.find(field);
        // A panel may lack the field or hold a null button in it; the search then goes on to other
        // panels that answer to the class.
        if (it == buttons.end() || !it->second) continue;
        const ButtonState state = StateOf(*panel, *it->second);
        // Compares enum values, so ButtonState must stay declared from farthest to nearest to a
        // click. On a tie the panel met first is kept.
        if (!best.button || state > best.state) best = {it->second, state};
    }
    return best;
}

bool IsPanelShown(const varno::UIManager& ui, std::string_view panelClass) {
    for (const auto& [guid, ref] : ui.Panels()) {
        const varno::UIPanel* panel = ref.Get();
        if (panel && panel->State() == varno::UIPanel::PanelState::Show && Answers(ui, guid, *panel, panelClass))
            return true;
    }
    return false;
}

}  // namespace zaffle::play
