/*
 * Turns a vertex's uv into a signed offset from the middle and reads the gradient there.
 */
#include "techart/textures/UIGradient.h"

#include <cmath>

namespace varno::techart {

// At direction 0, uv.y = 0.75 gives 0.5 and uv.y = 0.25 gives -0.5.
float UIGradient::GradientPosition(const engine::Vector2& uv) const {
    return std::cos(direction) * (2.0f * uv.y - 1.0f) + std::sin(direction) * (2.0f * uv.x - 1.0f);
}

engine::Color UIGradient::VertexColor(const engine::Vector2& uv) const { return gradient.Evaluate(GradientPosition(uv)); }

}  // namespace varno::techart
