#pragma once
// The lights one camera's meshes are lit by: the brightest directional light leads (and
// casts the shadows), point and spot lights add up to kMaxPointLights, colours linear and
// times their intensity, as the mesh shaders take them.
#include "engine/math/Math.h"

#include <array>
#include <span>

namespace varno::engine {
class Light;
}

namespace varno::engine::gl {

struct LightSetup {
    static constexpr int kMaxPointLights = 4;

    const Light* main = nullptr;
    Vector3 direction{0, -1, 0};  // where the main light travels
    Vector3 color{0.0f};
    int points = 0;
    std::array<Vector4, kMaxPointLights> posRange{};    // position, range
    std::array<Vector4, kMaxPointLights> pointColor{};  // colour, 1
    std::array<Vector4, kMaxPointLights> spotDirCos{};  // direction, cosine of half the cone (-2 for points)

    static LightSetup From(std::span<Light* const> lights);
};

}  // namespace varno::engine::gl
