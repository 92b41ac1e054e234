/*
 * Looks up a panel's GUID by full class name and returns a copy, so the caller holds no reference
 * into the manager's table.
 */
#include "game/panels/PanelLookup.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"

namespace zaffle {

std::optional<std::string> TryGuidOf(const varno::UIManager& uiManager, const std::string& fullName) {
    const auto& table = uiManager.PanelGuids();
    if (auto it = table.find(fullName); it != table.end()) return it->second;
    varno::engine::Log::Error("The panel table has no row for {0}", fullName);
    return std::nullopt;
}

}  // namespace zaffle
