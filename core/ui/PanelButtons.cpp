/*
 * Finds a button on a managed panel by a text path and clicks it, without going through touch
 * input. A path is a class name and a field name joined by a dot; the names come from the panel's
 * FullName and ButtonFields. Panels whose reference is empty or that have no full name are
 * skipped.
 */
#include "core/ui/PanelButtons.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"
#include "engine/ui/Button.h"

namespace varno::PanelButtons {

namespace {
std::string_view ShortName(std::string_view fullName) {
    // "Varno.Modules.Core.UI.MessageBoards.ConfirmPopupPanel" becomes "ConfirmPopupPanel"; a name
    // without a dot is returned whole.
    const auto dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}
}  // namespace

engine::Button* Find(const UIManager& manager, std::string_view path) {
    // The last dot is the separator, since a full class name has dots of its own.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view className = path.substr(0, dot);
    const std::string field(path.substr(dot + 1));
    for (const auto& entry : manager.Panels()) {
        UIPanel* panel = entry.second.Get();
        if (!panel || !panel->FullName()) continue;
        const std::string_view fullName = panel->FullName();
        if (className != fullName && className != ShortName(fullName)) continue;
        auto buttons = panel->ButtonFields();
        auto it = buttons.find(field);
        // A matching panel with a missing or null button does not end the search; a later panel of
        // the same class may have it.
        if (it != buttons.end() && it->second) return it->second;
    }
    return nullptr;
}

bool Click(const UIManager& manager, std::string_view path) {
    engine::Button* button = Find(manager, path);
    // A button that refuses the click is reported with the same message as one that was not found.
    if (!button || !button->Click()) {
        engine::Log::Error("Button '{0}' not found", path);
        return false;
    }
    return true;
}

std::vector<std::string> List(const UIManager& manager) {
    std::vector<std::string> paths;
    for (const auto& entry : manager.Panels()) {
        UIPanel* panel = entry.second.Get();
        if (!panel || !panel->FullName()) continue;
        for (const auto& [field, button] : panel->ButtonFields())
            if (button) paths.push_back(std::string(ShortName(panel->FullName())) + "." + field);
    }
    return paths;
}

}  // namespace varno::PanelButtons
