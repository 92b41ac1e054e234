#pragma once
// Names of the triggers and integer parameters of the game-state graph. The states set
// them on their animator; the controller asset's transitions test them.
#include <string_view>

namespace varno::GameState {

inline constexpr std::string_view OnNext = "OnNext";
inline constexpr std::string_view ToMenu = "OnMenu";
inline constexpr std::string_view OnLevelFail = "OnLevelFail";
inline constexpr std::string_view OnLevelRestart = "OnLevelRestart";
inline constexpr std::string_view OnLevelComplete = "OnLevelComplete";

namespace Parameters {
// Sublevels still to play in the current level.
inline constexpr std::string_view SubLevels = "sublevels";
// Free restarts left in the current level.
inline constexpr std::string_view Restarts = "restarts";
}  // namespace Parameters

}  // namespace varno::GameState
