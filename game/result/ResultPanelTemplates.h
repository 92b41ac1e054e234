#pragma once
// Object templates of the game's result-screen panels, in the 1080x1920 reference space,
// built from the template's values (the content files laid over the defaults here):
//
//   ResultPanel   (ui/panels/result_panel.json)  rays behind a window; three widget queues
//                 shown side by side: the title (win or lose header), the level number, and
//                 the coins widget (the multiplier offer with its video and no-thanks
//                 buttons, or the plain amount with continue / no-thanks and replay)
//   LosePanel     (ui/panels/lose_panel.json)    CustomLosePanel: header, the middle image,
//                 retry (default and small) and skip
//   RestartPanel  (ui/panels/lose_panel.json)    the framework's RestartPanel on the same
//                 layout, with the countdown widget
//
// Values of every panel: "m_layerOrder", "m_animatorController", "m_showSpeed",
// "m_hideSpeed", "m_useScale", "dim", "window"; each child is a section named after the
// field it fills ({ "size", "position", "color", "text", "fontSize", "label" }).
// Result panel: "m_placementPopupName", "m_isShortNoMultiplier", "m_isReplayButton",
// "m_coinsPanelAnchorPosition" [x, y, z]. Lose panel: "m_isReviveButtonSmall".
#include "engine/scene/ObjectTemplate.h"

#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle::ResultPanelTemplates {

inline constexpr const char* kResultPanelName = "ResultPanel";
inline constexpr const char* kLosePanelName = "LosePanel";
inline constexpr const char* kRestartPanelName = "RestartPanel";
// Catalogue GUIDs (content/catalog.d/result.json).
inline constexpr std::string_view kResultPanelGuid = "0feca4585e4e477f92a11256cf4b90ab";
inline constexpr std::string_view kLosePanelGuid = "0e1e20450f2246c796fe7ccf37868cd0";
inline constexpr std::string_view kRestartPanelGuid = "c7a65a10bcd74d2a9ec8eecd9c797d30";

varno::engine::ObjectTemplate ResultPanel();
varno::engine::ObjectTemplate LosePanel();
varno::engine::ObjectTemplate RestartPanel();
// Registers the three unless their names are taken.
void Register(varno::engine::TemplateRegistry& registry);

}  // namespace zaffle::ResultPanelTemplates
