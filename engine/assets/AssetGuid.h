#pragma once
// Asset identifiers: 32 hexadecimal digits, as the catalogue writes them. Compared without
// regard to letter case; kept in lower case.
#include <string>
#include <string_view>

namespace varno::engine {

inline constexpr std::size_t kAssetGuidLength = 32;

bool IsValidAssetGuid(std::string_view text);
// The lower-case form of a valid GUID; other text is returned unchanged.
std::string NormalizeAssetGuid(std::string_view text);

}  // namespace varno::engine
