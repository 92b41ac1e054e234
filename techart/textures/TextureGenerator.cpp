/*
 * Fills a square texture with one colour, scaled at each pixel by a share between 0 and 1. Share
 * computes that factor from the pixel's place, and GenerateTexture applies it. The member Generate
 * just forwards its own values.
 */
#include "techart/textures/TextureGenerator.h"

#include <algorithm>
#include <cmath>

namespace varno::techart {
namespace {

// Alpha is scaled too, so the gradient fades to transparent as well as to black.
engine::Color Scaled(const engine::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

float Share(const TextureGeneratorSettings& settings, int i, int j) {
    const float s = static_cast<float>(settings.textureSize), h = s * 0.5f;
    if (settings.colorMode == ColorMode::Solid) return 1.0f;
    switch (settings.gradientDirection) {
        // At size 4 the columns give 1, 0.75, 0.5 and 0.25; the opposite direction mirrors them.
        case GradientDirection::LeftToRight: return (s - static_cast<float>(i)) / s;
        case GradientDirection::RightToLeft: return (static_cast<float>(i) + 1.0f) / s;
        case GradientDirection::CenterToEdge:
            // Distance is measured in half sizes, so corners exceed 1 and need the clamp.
            return 1.0f - engine::Clamp01(std::hypot(h - static_cast<float>(i), h - static_cast<float>(j)) / h);
        case GradientDirection::EdgeToCenter:
            return engine::Clamp01(std::hypot(h - static_cast<float>(i), h - static_cast<float>(j)) / h);
    }
    return 1.0f;
}

}  // namespace

std::shared_ptr<engine::Texture2D> GenerateTexture(const TextureGeneratorSettings& settings) {
    const int s = std::max(1, settings.textureSize);
    auto texture = engine::Texture2D::Create(s, s);
    TextureGeneratorSettings sized = settings;
    // Share divides by the size, so it must see the corrected one.
    sized.textureSize = s;
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) texture->SetPixel(i, j, Scaled(settings.litColor, Share(sized, i, j)));
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> TextureGenerator::Generate() const {
    return GenerateTexture({textureSize, litColor, colorMode, gradientDirection});
}

}  // namespace varno::techart
