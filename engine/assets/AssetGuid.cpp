/*
 * Checks a GUID by length and hexadecimal digits, and lower-cases valid ones so that two spellings
 * of the same GUID compare equal as plain strings.
 */
#include "engine/assets/AssetGuid.h"

#include <algorithm>
#include <cctype>

namespace varno::engine {

bool IsValidAssetGuid(std::string_view text) {
    // The lambda takes unsigned char because isxdigit is undefined for negative char values.
    return text.size() == kAssetGuidLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string NormalizeAssetGuid(std::string_view text) {
    std::string result(text);
    if (IsValidAssetGuid(text))
        std::transform(result.begin(), result.end(), result.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace varno::engine
