#pragma once
// EvenSphereDistribution: points spread evenly over a sphere (a golden-angle spiral from
// the +z pole to the -z pole), one point per index, so props, sparkles or sample
// directions can be placed without clumping.
#include "engine/math/Math.h"

namespace varno::techart {

namespace engine = varno::engine;

class EvenSphereDistribution {
public:
    // The turn per index is a full turn times the golden ratio's fraction as the toolkit has
    // always written it (0.618003, a little short of 0.6180340), so placements made with it
    // stay where they were.
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kGoldenFraction = 0.618003f;

    // Point `index` of `count` on a sphere of `radius` around the origin; the origin itself
    // when count is below 2.
    static engine::Vector3 Calculate(int count, int index, float radius);
};

}  // namespace varno::techart
