#pragma once
// The object templates of the game's shop screen in the 1080x1920 reference space: the panel
// ("CustomShopPanel"; the catalogue lays content/ui/panels/shop_panel.json over the
// defaults), a page of six cells ("CustomShopPage") and a page marker ("CustomShopPageMarker").
//
//   "m_layerOrder", "m_animatorController", "m_rotationLoopDuration",
//   "m_background" / "m_title" / "m_preview" / "m_grid" / "m_markers" / "m_actions" { "size", "position", "color" },
//   "m_tabs" { "labels": ["Sticks", ...], "color", "selectedColor" },
//   "m_cell" { "color", "lockedColor", "selectedColor", "equippedColor" }
//
// The panel takes the framework shop panel's identifier, so showing the shop module shows it.
#include "core/ui/UIPanelsTable.h"
#include "engine/scene/ObjectTemplate.h"

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle::CustomShopTemplates {

inline constexpr const char* kPanelTemplate = "CustomShopPanel";
inline constexpr const char* kPageTemplate = "CustomShopPage";
inline constexpr const char* kMarkerTemplate = "CustomShopPageMarker";
inline constexpr int kCellsPerPage = 6;

varno::engine::ObjectTemplate PanelTemplate();
varno::engine::ObjectTemplate PageTemplate();
varno::engine::ObjectTemplate MarkerTemplate();

// Registers the three templates (names already taken are left alone) and adds the shop
// button to the game's menu template ("m_shopButton" and "m_shopRedPoint" of its layout).
void Register(varno::engine::TemplateRegistry& registry);
// Only the menu's shop button.
void AddShopButtonToMenu();
varno::PanelGuidTable Rows();

}  // namespace zaffle::CustomShopTemplates
