/*
 * Turns the capsule's local settings into a world-space core segment and radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varno::engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vector3& center)
    : m_center(center), m_radius(radius), m_height(height) {
    SetDirection(direction);
}

void CapsuleCollider::SetDirection(int direction) {
    // Checked before the assignment, so a rejected value leaves the old direction in place; it
    // later indexes the scale vector.
    if (direction < 0 || direction > 2) throw std::out_of_range("A capsule's direction is 0 (X), 1 (Y) or 2 (Z)");
    m_direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = glm::abs(t.lossyScale());
    int k = m_direction;
    // (k + 1) % 3 and (k + 2) % 3 are the two cross axes: for Y (1) they are Z and X.
    float radius = std::abs(m_radius) * std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
    // The caps take one radius from each end. Radius 0.5 and height 2 leave 0.5; with X scaled by
    // 3 the radius is 1.5 and the core clamps to 0, a sphere.
    float halfCore = std::max(0.0f, std::abs(m_height) * scale[k] * 0.5f - radius);
    Vector3 localAxis(0.0f);
    localAxis[k] = 1.0f;
    Vector3 axis = t.rotation() * localAxis;
    Vector3 center = t.TransformPoint(m_center);
    return CapsuleShape{center - axis * halfCore, center + axis * halfCore, radius};
}

}  // namespace varno::engine
