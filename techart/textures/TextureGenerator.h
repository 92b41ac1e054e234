#pragma once
// TextureGenerator: a square texture of `litColor`, solid or fading across it - from one
// side to the other, or between the centre and the edge - for glows, soft shadows, vignettes
// and ramps. The fade scales all four channels, so it fades to transparent black.
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace varno::techart {

namespace engine = varno::engine;

enum class ColorMode { Solid = 0, Gradient = 1 };
enum class GradientDirection { LeftToRight = 0, RightToLeft = 1, CenterToEdge = 2, EdgeToCenter = 3 };

struct TextureGeneratorSettings {
    int textureSize = 64;
    engine::Color litColor;
    ColorMode colorMode = ColorMode::Gradient;
    GradientDirection gradientDirection = GradientDirection::CenterToEdge;
};

// The image itself, for code that needs one without a component.
std::shared_ptr<engine::Texture2D> GenerateTexture(const TextureGeneratorSettings& settings);

class TextureGenerator final : public engine::Behaviour {
public:
    int textureSize = 64;
    engine::Color litColor;
    ColorMode colorMode = ColorMode::Gradient;
    GradientDirection gradientDirection = GradientDirection::CenterToEdge;
    // Where tools store the result; the game itself does not write it.
    std::string savePath;

    std::shared_ptr<engine::Texture2D> Generate() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TextureGenerator>(*this); }
};

}  // namespace varno::techart
