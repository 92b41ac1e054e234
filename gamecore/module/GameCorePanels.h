#pragma once
// Object templates of the game core's panels (the menu), laid out in the 1080x1920
// reference space from content/ui/panels/*.json, and their rows of the panel table.
#include "core/ui/UIPanelsTable.h"
#include "engine/scene/ObjectTemplate.h"

namespace varno::engine {
class TemplateRegistry;
}

namespace varno::GameCorePanels {

inline constexpr const char* kMenuPanelTemplate = "MenuPanel";
inline constexpr const char* kMenuPanelGuid = "6d1c2a7f0e3b4c5d8a9b0c1d2e3f4a5b";

// The menu panel's template.
engine::ObjectTemplate MenuTemplate();
// Registers the templates; names already taken are left alone (a game may replace them).
void Register(engine::TemplateRegistry& registry);
// The panel-table rows of these panels.
PanelGuidTable Rows();

}  // namespace varno::GameCorePanels
