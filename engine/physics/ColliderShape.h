#pragma once
// World-space shapes: what colliders become once their Transform is applied. The narrow
// phase, the solver and the queries work on these alone, so they never touch the scene.
#include "engine/math/Math.h"
#include "engine/physics/Aabb.h"

#include <array>
#include <variant>

namespace varno::engine {

struct SphereShape {
    Vector3 center{0.0f};
    float radius = 0.5f;
    friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

// An oriented box: centre, three orthonormal axes and the half size along each of them.
struct BoxShape {
    Vector3 center{0.0f};
    std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfExtents{0.5f};
    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

// A capsule: the segment between the centres of its two end caps and the radius around it.
// A capsule whose height is no more than its diameter has a = b (a sphere).
struct CapsuleShape {
    Vector3 a{0.0f};
    Vector3 b{0.0f};
    float radius = 0.5f;
    friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

using ColliderShape = std::variant<SphereShape, BoxShape, CapsuleShape>;

Aabb BoundsOf(const ColliderShape& shape);
Vector3 CenterOf(const ColliderShape& shape);
void Translate(ColliderShape& shape, const Vector3& offset);
// The distance from the shape's core to its nearest surface: a body moving less than half of
// this per sub-step cannot pass through anything as thick as itself.
float MinHalfSize(const ColliderShape& shape);
// Principal moments of a solid of this shape and `mass`, in the axes of a body turned by
// `bodyRotation` (a box or capsule is taken as aligned with the body's axes).
Vector3 InertiaTensorOf(const ColliderShape& shape, float mass, const Quaternion& bodyRotation);

}  // namespace varno::engine
