#pragma once
// The kinds of asset the catalogue knows, by the names content uses for them.
#include <optional>
#include <string_view>

namespace varno::engine {

enum class AssetKind {
    ObjectTemplate,  // a registered object template, optionally with content values over it
    TextAsset,       // a text or JSON file under the content root
    AudioClip,       // a sound file under the content root
    Sprite,          // an image (or a rectangle of one) under the content root
    SpriteAtlas,     // a JSON sheet of named sprite rectangles over one image
    ConfigAsset,     // a configuration asset made by a registered factory
    Shader,          // GLSL stages under the content root, drawn with by name
};

// "ObjectTemplate", "TextAsset", ...
std::string_view ToString(AssetKind kind);
std::optional<AssetKind> TryParseAssetKind(std::string_view text);

}  // namespace varno::engine
