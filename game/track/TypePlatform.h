#pragma once
// The kinds of platform slot a sublevel lists. Content writes them by name ("Positive",
// "Negative", "Empty") or by number; anything else is kept as read, so that the track
// reports it when the slot is reached.
#include "engine/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zaffle {

enum class TypePlatform : std::int32_t { Positive = 0, Negative = 1, Empty = 2 };

inline bool IsDefined(TypePlatform kind) {
    const auto value = static_cast<std::int32_t>(kind);
    return value >= 0 && value <= 2;
}
std::string ToString(TypePlatform kind);
// A name (any letter case) or a number; none for other JSON.
std::optional<TypePlatform> ReadTypePlatform(const varno::engine::Json& value);

}  // namespace zaffle
