#pragma once
// Images of the sprites and textures content names, as RGBA8 rows from the bottom up.
//
// A name is looked up as a file below the content folder - the name itself, then
// "sprites/<name>.png" and "textures/<name>.png" - and otherwise among the built-in shapes
// that UI needs without art: "circle" (a white disc), "ring", "coin" (a golden coin),
// "star" and "rays" (a soft sunburst). Unknown names give an empty image.
#include <cstdint>
#include <string_view>
#include <vector>

namespace varno::engine::gl {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};

SpriteImage LoadSpriteImage(std::string_view name);
// Only the built-in shapes; empty for other names.
SpriteImage BuiltInSprite(std::string_view name);

}  // namespace varno::engine::gl
