#pragma once
// Where the models of reward items live in the asset store. Every item has a 3D model under
// "Models/<id>" and a model for the interface under "Gifts/ui_<id>"; all coin rewards
// ("coin", "coins_small", ...) share the one interface model "Gifts/ui_Coins".
#include <string>
#include <string_view>

namespace varno::RewardModelPaths {

inline constexpr std::string_view kModelsFolder = "Models/";
inline constexpr std::string_view kUiModelPrefix = "Gifts/ui_";
inline constexpr std::string_view kCoinsModelName = "Coins";
// The file extension of object template files, part of their paths in the content tree.
inline constexpr std::string_view kObjectTemplateExtension = ".prefab";

// Empty, or nothing but white space: no item can have it.
bool IsBlank(std::string_view itemId);
// "Coins" for an identifier that starts with "coin" (ordinal, case-sensitive), else the identifier.
std::string UiModelName(std::string_view itemId);

std::string ModelPath(std::string_view itemId);
std::string UiModelPath(std::string_view itemId);

}  // namespace varno::RewardModelPaths
