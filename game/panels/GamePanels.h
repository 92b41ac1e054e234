#pragma once
// The object templates of the game's own panels and their rows of the panel table, in the
// 1080x1920 reference space; the catalogue lays content/ui/panels/*.json over the defaults:
//
//   "MenuPanel" (CustomMenuPanel; catalogue file ui/panels/menu_panel.json)
//     "m_layerOrder", "m_animatorController", "m_useScale",
//     "m_title" / "m_levelText" { "text", "fontSize", "size", "position", "color" },
//     "m_startButton" { "size", "position", "color", "label": { ... } },
//     "m_soundToggle" / "m_musicToggle" (AudioSwitchToggle.h)
//   "GamePanel" (GamePanel; ui/panels/game_panel.json)
//     "m_layerOrder", "m_animatorController", "m_levelText" { ... },
//     "m_confettiFx" { "position", "count", "lifetime": [min, max], "speed": [min, max],
//                      "size": [min, max], "angle", "gravity", "colors": [[r, g, b, a], [r, g, b, a]] }
//
// The menu template takes the framework menu's template name, so the catalogue entry of
// the menu makes the game's menu; register it before the game core registers its own.
#include "core/ui/UIPanelsTable.h"
#include "engine/scene/ObjectTemplate.h"

#include <functional>
#include <string_view>

namespace varno::engine {
class GameObject;
class TemplateRegistry;
}

namespace zaffle {
class CustomMenuPanel;
}

namespace zaffle::GamePanels {

inline constexpr const char* kGamePanelTemplate = "GamePanel";
// Catalogue GUID of the in-level panel (content/catalog.d/game_panels.json, address "GamePanel").
inline constexpr std::string_view kGamePanelGuid = "95b647128f88491aa94509477b8dc8bc";

varno::engine::ObjectTemplate CustomMenuTemplate();
// What another part of the game adds to the menu as it is built (the shop button); one at a time.
using MenuExtension = std::function<void(const varno::engine::ObjectTemplate&, varno::engine::GameObject& root,
                                         CustomMenuPanel& panel)>;
void SetMenuExtension(MenuExtension extension);
varno::engine::ObjectTemplate GamePanelTemplate();

// Registers both templates; names already taken are left alone.
void RegisterTemplates(varno::engine::TemplateRegistry& registry);
// CustomMenuPanel under the menu's GUID, GamePanel under its own.
varno::PanelGuidTable Rows();

}  // namespace zaffle::GamePanels
