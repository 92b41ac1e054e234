/*
 * Keeps named tables of panel GUIDs in one process-wide list and merges them on request. Register
 * and Unregister edit the list, BuildTable folds it in order, and GuidOfPanel searches whichever
 * table it is handed. A built table is a copy, so later registrations show up only in the next one
 * built.
 */
#include "core/ui/UIPanelsTable.h"

#include "core/ui/FrameworkPanelGuids.h"

#include <algorithm>

namespace varno {

namespace {
std::vector<UIPanelsGuidProvider::Provider>& Registry() {
    // Created on first use, so static initialisers in other source files can register whatever the
    // initialisation order.
    static std::vector<UIPanelsGuidProvider::Provider> providers;
    return providers;
}
}  // namespace

bool UIPanelsGuidProvider::Register(std::string name, PanelGuidTable panels) {
    // Registering a name again replaces its rows and moves it last: A, B becomes B, A, and B now
    // wins a class both list.
    Unregister(name);
    Registry().push_back({std::move(name), std::move(panels)});
    return true;
}

bool UIPanelsGuidProvider::Unregister(const std::string& name) {
    return std::erase_if(Registry(), [&](const Provider& p) { return p.name == name; }) > 0;
}

const std::vector<UIPanelsGuidProvider::Provider>& UIPanelsGuidProvider::Providers() { return Registry(); }

PanelGuidTable UIPanelsGuidProvider::BuildTable() {
    // A single registered provider, even one without rows, switches the built-in table off.
    if (Registry().empty()) return DefaultUIPanels();
    PanelGuidTable table;
    for (const Provider& provider : Registry())
        for (const auto& [fullName, guid] : provider.panels) table.emplace(fullName, guid);  // first wins
    return table;
}

const PanelGuidTable& DefaultUIPanels() {
    static const PanelGuidTable table{
        {"Meta.UI.MessageBoards.LoadingPanel", std::string(FrameworkPanelGuids::kLoadingPanel)},
        {"Varno.Modules.Core.UI.MessageBoards.ConfirmPopupPanel", std::string(FrameworkPanelGuids::kConfirmPopup)},
        {"Varno.Modules.Core.UI.MessageBoards.DialoguePopupPanel", std::string(FrameworkPanelGuids::kDialoguePopup)},
        {"Varno.Modules.Core.UI.MessageBoards.NotificationPopupPanel",
         std::string(FrameworkPanelGuids::kNotificationPopup)},
    };
    return table;
}

std::string GuidOfPanel(const PanelGuidTable& table, const std::string& fullName) {
    auto it = table.find(fullName);
    if (it == table.end())
        throw std::out_of_range(fmt::format("The given key '{0}' was not present in the panel table.", fullName));
    return it->second;
}

}  // namespace varno
