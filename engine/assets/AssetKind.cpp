/*
 * Converts asset kinds to and from their content names through one table, so both directions
 * agree.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace varno::engine {
namespace {

// A kind added to the enum needs a row here and a larger count; without them ToString gives
// "Unknown" and its name does not parse.
constexpr std::array<std::pair<AssetKind, std::string_view>, 7> kNames{{
    {AssetKind::ObjectTemplate, "ObjectTemplate"},
    {AssetKind::TextAsset, "TextAsset"},
    {AssetKind::AudioClip, "AudioClip"},
    {AssetKind::Sprite, "Sprite"},
    {AssetKind::SpriteAtlas, "SpriteAtlas"},
    {AssetKind::ConfigAsset, "ConfigAsset"},
    {AssetKind::Shader, "Shader"},
}};

}  // namespace

std::string_view ToString(AssetKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "Unknown";
}

std::optional<AssetKind> TryParseAssetKind(std::string_view text) {
    for (const auto& [k, name] : kNames)
        if (name == text) return k;
    return std::nullopt;
}

}  // namespace varno::engine
