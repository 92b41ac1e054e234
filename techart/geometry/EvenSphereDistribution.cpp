/*
 * Steps the height evenly from +1 to -1 while turning about z; equal height steps cut a sphere
 * into bands of equal area, so the points come out evenly spread.
 */
#include "techart/geometry/EvenSphereDistribution.h"

#include <algorithm>
#include <cmath>

namespace varno::techart {

engine::Vector3 EvenSphereDistribution::Calculate(int count, int index, float radius) {
    // A count of 1 would divide by zero below.
    if (count < 2) return engine::Vector3(0.0f);
    // Indices outside 0..count-1 would take acos outside its domain.
    const float z = std::clamp(1.0f - 2.0f * static_cast<float>(index) / static_cast<float>(count - 1), -1.0f, 1.0f);
    const float phi = std::acos(z);
    const float theta = static_cast<float>(index) * kFullTurn * kGoldenFraction;
    return engine::Vector3(std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi), std::cos(phi)) * radius;
}

}  // namespace varno::techart
