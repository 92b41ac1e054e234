#pragma once
// Catalogue GUID of the coins panel's template (content/catalog.json, address "CoinsPanel");
// the game's panel table gives it to CoinsPanel.
#include <string_view>

namespace varno::CoinsPanelGuids {

inline constexpr std::string_view kCoinsPanel = "69cb4a28e91d40c89c1cf6160553718c";

}  // namespace varno::CoinsPanelGuids
