#pragma once
// Placement strings that callers pass with each ad request; the ad manager attaches
// the placement of the running ad to that ad's analytics events.
namespace varno::AdPlacements {

// Interstitials.
inline constexpr const char* AfterResultScreen = "after_result_screen";
inline constexpr const char* AfterLevelFailed = "after_level_failed";
// Rewarded videos.
inline constexpr const char* LevelRevive = "level_revive";
inline constexpr const char* ResultScreenMultiCoins = "result_screen_multi_coins";
inline constexpr const char* NewShopItem = "new_shop_item";
inline constexpr const char* RandomShopItem = "random_shop_item";
// The ad debug screen.
inline constexpr const char* DebugMenu = "debug_menu";

}  // namespace varno::AdPlacements
