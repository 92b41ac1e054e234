#pragma once
// UIGradient: an interface image whose vertices take their colours from a gradient laid
// across the rectangle at `direction` (radians; 0 runs bottom to top, pi / 2 left to
// right). The gradient's 0..1 spans from the rectangle's middle to its edge in that
// direction, so a button or a card shades smoothly; the canvas groups' alphas still apply.
#include "engine/ui/Image.h"
#include "techart/textures/Gradient.h"

#include <memory>

namespace varno::techart {

class UIGradient final : public engine::Image {
public:
    Gradient gradient;
    float direction = 0.0f;

    engine::Color VertexColor(const engine::Vector2& uv) const override;
    // Where a vertex at `uv` reads the gradient.
    float GradientPosition(const engine::Vector2& uv) const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIGradient>(*this); }
};

}  // namespace varno::techart
