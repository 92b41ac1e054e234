#pragma once
// The ad panel's object template in the 1080x1920 reference space (content/ui/panels/ad_panel.json
// laid over the defaults here):
//
//   AdPanel            stretched; AdPanel
//     Screen           stretched pastel backdrop that catches every touch while an ad plays
//       Card           the ad itself (a button: tapping it is a click on the ad)
//         Title, Countdown, Progress
//       Close          the close button, top right
//     BannerBottom     strip along the bottom edge; BannerTop along the top
//
// Values: "m_layerOrder", "m_screen", "m_card", "m_title", "m_countdown", "m_progress",
// "m_close", "m_banner" (each {"size", "position", "color", ...}).
#include "engine/scene/ObjectTemplate.h"

#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle::AdPanelTemplate {

inline constexpr const char* kName = "AdPanel";
// The panel's catalogue GUID (address "AdPanel"); the panel table gives it to AdPanel::kFullName.
inline constexpr std::string_view kGuid = "5d1f0a7c2b8e4e6fa3c94b71d0e2a6b8";

varno::engine::ObjectTemplate Make();
// Registers it under kName unless that name is taken, and its row of the panel table.
void Register(varno::engine::TemplateRegistry& registry);

}  // namespace zaffle::AdPanelTemplate
