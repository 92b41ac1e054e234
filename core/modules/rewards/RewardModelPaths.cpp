/*
 * Joins fixed prefixes with item identifiers to form model paths; blank identifiers are not
 * refused here but by callers, through IsBlank.
 */
#include "core/modules/rewards/RewardModelPaths.h"

#include <algorithm>
#include <cctype>

namespace varno::RewardModelPaths {

bool IsBlank(std::string_view itemId) {
    // unsigned char keeps std::isspace defined for bytes above 127.
    return std::all_of(itemId.begin(), itemId.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string UiModelName(std::string_view itemId) {
    return std::string(itemId.starts_with("coin") ? kCoinsModelName : itemId);
}

std::string ModelPath(std::string_view itemId) { return std::string(kModelsFolder) + std::string(itemId); }

std::string UiModelPath(std::string_view itemId) { return std::string(kUiModelPrefix) + UiModelName(itemId); }

}  // namespace varno::RewardModelPaths
