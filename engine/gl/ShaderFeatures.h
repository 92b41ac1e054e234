#pragma once
// ShaderFeatures: the optional parts of a lit program that one draw needs. A source that
// names any of the switches (VARNO_MAIN_TEXTURE, VARNO_SHADOWS, VARNO_POINT_LIGHTS, each
// defined 0 or 1) is built once per combination a draw asks for; a source that names none
// is built once. A software rasteriser runs both sides of every branch, even one on a
// uniform, so leaving a part out of the program is the only way not to pay for it.
#include <string>

namespace varno::engine::gl {

struct ShaderFeatures {
    bool mainTexture = true;  // the material has a texture (else it reads as white)
    bool shadows = true;      // the camera drew a shadow map and the renderer receives it
    bool pointLights = true;  // the camera has point or spot lights

    static constexpr int kCombinations = 8;
    int Index() const { return (mainTexture ? 1 : 0) | (shadows ? 2 : 0) | (pointLights ? 4 : 0); }

    // Whether a source takes the switches at all.
    static bool Switched(const std::string& source) { return source.find("VARNO_") != std::string::npos; }
    // The source with the switches defined after its #version line.
    std::string Apply(const std::string& source) const;
};

}  // namespace varno::engine::gl
