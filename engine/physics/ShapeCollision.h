#pragma once
// The narrow phase: whether two world shapes overlap and, when they do, the shortest way
// to push the first out of the second. Touching shapes (depth 0) count as overlapping.
#include "engine/physics/ColliderShape.h"

#include <optional>

namespace varno::engine {

struct ShapeContact {
    Vector3 normal{0.0f, 1.0f, 0.0f};  // unit direction that moves the first shape out of the second
    float depth = 0.0f;                // how far along it; 0 when they just touch
};

std::optional<ShapeContact> Collide(const ColliderShape& first, const ColliderShape& second);
bool Overlaps(const ColliderShape& first, const ColliderShape& second);

}  // namespace varno::engine
