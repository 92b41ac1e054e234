#pragma once
// Catalogue GUIDs of the framework's own panel templates (content/catalog.json). The game's
// panel table repeats them for these classes.
#include <string_view>

namespace varno::FrameworkPanelGuids {

inline constexpr std::string_view kLoadingPanel = "bf67a01d87c04d489523ae143ff2ed46";
inline constexpr std::string_view kConfirmPopup = "e55f4968df79448bb3812efe43ba3765";
inline constexpr std::string_view kDialoguePopup = "922a0595802b40128b0ee21ef5d24d84";
inline constexpr std::string_view kNotificationPopup = "0e6e914bde1e484599eea00fda37da22";

}  // namespace varno::FrameworkPanelGuids
