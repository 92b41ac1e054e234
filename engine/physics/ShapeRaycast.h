#pragma once
// Rays against world shapes. A ray that starts inside a shape does not hit it: queries look
// for what lies ahead (a camera inside a trigger volume still sees the platform below).
#include "engine/physics/ColliderShape.h"

#include <optional>

namespace varno::engine {

struct ShapeHit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // the surface normal at the point, facing the ray's origin side
};

// `direction` must be a unit vector; hits further than `maxDistance` are ignored.
std::optional<ShapeHit> RaycastShape(const ColliderShape& shape, const Vector3& origin, const Vector3& direction,
                                     float maxDistance);

}  // namespace varno::engine
