#pragma once
// Materials as content writes them, one JSON object per material:
//
//   {
//     "name": "CottonPink",                    default: the name the caller gives (the file's)
//     "shader": "Standard",                    default "Standard"
//     "color": "#FF8AC8",                      base colour, default white
//     "texture": "textures/cotton.png",        main texture by name, optional
//     "floats":   { "_Glossiness": 0.2 },
//     "colors":   { "_EmissionColor": [1, 0.5, 0.8, 1] },
//     "vectors":  { "_Tiling": [2, 2] },       1 to 4 numbers, the rest zero
//     "textures": { "_NoiseTex": "textures/noise.png" }
//   }
//
// A colour is "#RRGGBB" or "#RRGGBBAA" (hexadecimal), or [r, g, b] or [r, g, b, a] with
// channels from 0 to 1. Members the reader does not know are ignored.
#include "engine/json/Json.h"
#include "engine/render/Material.h"

#include <memory>
#include <stdexcept>
#include <string_view>

namespace varno::engine {

// A material description that cannot be read; the text names the material and the member.
class MaterialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws MaterialError for a value that is not a colour as above.
Color ParseColor(const Json& value);
// Throws MaterialError.
std::shared_ptr<Material> MaterialFromJson(const Json& description, std::string_view defaultName);
// The description that MaterialFromJson reads back to an equal material (live textures,
// which have no name in content, are left out).
Json MaterialToJson(const Material& material);

}  // namespace varno::engine
