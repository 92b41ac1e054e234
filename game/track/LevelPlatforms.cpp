/*
 * Turns platform kinds from JSON into TypePlatform values and keeps one list of platform
 * references per kind. ReadTypePlatform accepts a number or a name, ForKind picks the list for a
 * kind, and ReadValues fills the lists. A number outside the known kinds passes through reading
 * and is refused in ForKind, which throws.
 */
#include "game/track/LevelPlatforms.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zaffle {

std::string ToString(TypePlatform kind) {
    switch (kind) {
        case TypePlatform::Positive: return "Positive";
        case TypePlatform::Negative: return "Negative";
        case TypePlatform::Empty: return "Empty";
    }
    // A kind outside the three is written as its number, so -1 gives "-1" in a message.
    return std::to_string(static_cast<std::int32_t>(kind));
}

std::optional<TypePlatform> ReadTypePlatform(const engine::Json& value) {
    if (value.is_number_integer()) return static_cast<TypePlatform>(value.get<std::int32_t>());
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // Lower-casing first makes the names case-insensitive; the unsigned char parameter keeps
    // tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "positive") return TypePlatform::Positive;
    if (text == "negative") return TypePlatform::Negative;
    if (text == "empty") return TypePlatform::Empty;
    return std::nullopt;
}

const std::vector<engine::AssetReference>& LevelPlatforms::ForKind(TypePlatform kind) const {
    switch (kind) {
        case TypePlatform::Positive: return m_positivePlatforms;
        case TypePlatform::Negative: return m_negativePlatforms;
        case TypePlatform::Empty: return m_emptyPlatforms;
    }
    throw std::out_of_range(fmt::format("Platform kind {} is none of Positive, Negative, Empty",
                                        static_cast<std::int32_t>(kind)));
}

void LevelPlatforms::ReadValues(const engine::Json& values) {
    auto read = [&values](const char* key, std::vector<engine::AssetReference>& into) {
        auto it = values.find(key);
        if (it == values.end()) return;
        if (!it->is_array()) throw std::invalid_argument(fmt::format("{} is not a list", key));
        // Cleared only once the key is known to hold a list: a missing key keeps the current
        // entries, an empty list removes them.
        into.clear();
        for (const auto& entry : *it) into.push_back(engine::AssetReference::FromJson(entry));
    };
    read("m_positivePlatforms", m_positivePlatforms);
    read("m_negativePlatforms", m_negativePlatforms);
    read("m_emptyPlatforms", m_emptyPlatforms);
}

}  // namespace zaffle
