#pragma once
// The plain assets the store hands out besides object templates and configuration assets.
// They describe content; decoding sound and pixels is the audio and render backends' work,
// which read the files named here.
#include "engine/json/Json.h"
#include "engine/math/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

struct TextAsset {
    std::string name;
    std::string text;

    // The text as JSON; throws JsonError when it does not parse.
    Json ParseJson() const;
};

struct AudioClip {
    std::string name;
    std::filesystem::path file;  // absolute
};

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;  // zero size: the whole image
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

struct Sprite {
    std::string name;
    std::filesystem::path texture;  // absolute
    SpriteRect rect;
    Vector2 pivot{0.5f, 0.5f};
};

// A shader's stages as GLSL text, read by the asset store so that a render backend needs
// no file access of its own; compiling them is the backend's work.
struct ShaderSource {
    std::string name;      // the address, which materials give as their shader
    std::string vertex;    // empty: the backend's own vertex stage for what it draws
    std::string fragment;
};

struct SpriteAtlas {
    std::string name;
    std::filesystem::path texture;  // absolute
    std::vector<std::shared_ptr<Sprite>> sprites;

    // nullptr when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
    std::size_t spriteCount() const { return sprites.size(); }
};

}  // namespace varno::engine
