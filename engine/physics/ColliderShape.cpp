/*
 * Answers geometric questions about a world-space shape: its bounds, centre, thinnest half size
 * and inertia, plus moving it in place. Each function visits the variant with one lambda per shape
 * type, so a type added to ColliderShape will not compile until all of them handle it. Nothing
 * here reads a Transform or keeps state.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/physics/detail/Overloaded.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {

using detail::Overloaded;

Aabb BoundsOf(const ColliderShape& shape) {
    return std::visit(
        Overloaded{
            [](const SphereShape& s) { return Aabb::FromCenterExtents(s.center, Vector3(s.radius)); },
            [](const BoxShape& b) {
                // Each turned axis adds its reach along the world axes. A cube of half size 1
                // turned 45 degrees about Z reaches 0.707 + 0.707 = 1.414 in x and y, and still 1
                // in z.
                Vector3 e = glm::abs(b.axes[0]) * b.halfExtents.x + glm::abs(b.axes[1]) * b.halfExtents.y +
                            glm::abs(b.axes[2]) * b.halfExtents.z;
                return Aabb::FromCenterExtents(b.center, e);
            },
            [](const CapsuleShape& c) {
                // The ends come in no fixed order, so the lower and upper corners are picked per
                // component before the radius is added.
                return Aabb{glm::min(c.a, c.b) - Vector3(c.radius), glm::max(c.a, c.b) + Vector3(c.radius)};
            },
        },
        shape);
}

Vector3 CenterOf(const ColliderShape& shape) {
    return std::visit(Overloaded{
                          [](const SphereShape& s) { return s.center; },
                          [](const BoxShape& b) { return b.center; },
                          [](const CapsuleShape& c) { return (c.a + c.b) * 0.5f; },
                      },
                      shape);
}

void Translate(ColliderShape& shape, const Vector3& offset) {
    std::visit(Overloaded{
                   [&](SphereShape& s) { s.center += offset; },
                   [&](BoxShape& b) { b.center += offset; },
                   [&](CapsuleShape& c) {
                       // Both ends must move by the same offset, or the capsule would change
                       // length or direction.
                       c.a += offset;
                       c.b += offset;
                   },
               },
               shape);
}

// For a capsule the radius is enough, as the core segment only adds length.
float MinHalfSize(const ColliderShape& shape) {
    return std::visit(Overloaded{
                          [](const SphereShape& s) { return s.radius; },
                          [](const BoxShape& b) {
                              return std::min({b.halfExtents.x, b.halfExtents.y, b.halfExtents.z});
                          },
                          [](const CapsuleShape& c) { return c.radius; },
                      },
                      shape);
}

// The moments are about the shape's own centre; its offset from the body does not enter.
Vector3 InertiaTensorOf(const ColliderShape& shape, float mass, const Quaternion& bodyRotation) {
    return std::visit(Overloaded{
                          [&](const SphereShape& s) { return Vector3(0.4f * mass * s.radius * s.radius); },
                          [&](const BoxShape& b) {
                              // Squares of the full edge lengths, since the box formula m/12 * (b²
                              // + c²) uses whole sides. A unit cube of mass 6 gives (1 + 1) * 0.5
                              // = 1 on each axis.
                              Vector3 s2 = (b.halfExtents * 2.0f) * (b.halfExtents * 2.0f);
                              return Vector3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) * (mass / 12.0f);
                          },
                          [&](const CapsuleShape& c) {
                              // A solid cylinder as long as the whole capsule: close enough for spin.
                              Vector3 axis = c.b - c.a;
                              // The core segment stops at the cap centres, so a radius is added at
                              // each end.
                              float length = glm::length(axis) + 2.0f * c.radius;
                              float r2 = c.radius * c.radius;
                              float along = 0.5f * mass * r2;
                              float across = mass * (3.0f * r2 + length * length) / 12.0f;
                              // The core is in world space while the moments are per body axis, so
                              // it is turned back into the body's frame. Its sign does not matter,
                              // as a and b may be swapped.
                              Vector3 local = glm::abs(glm::inverse(bodyRotation) * axis);
                              // The largest component names the body axis the capsule lies along:
                              // (0, 2, 0) gives 1. Ties go to the lower index, so a capsule with a
                              // = b uses X.
                              int k = local.x >= local.y && local.x >= local.z ? 0 : (local.y >= local.z ? 1 : 2);
                              Vector3 moments(across);
                              moments[k] = along;
                              return moments;
                          },
                      },
                      shape);
}

}  // namespace varno::engine
