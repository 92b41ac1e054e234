/*
 * Builds the world sphere from local centre and radius: 0.5 under a scale of (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = glm::abs(t.lossyScale());
    return SphereShape{t.TransformPoint(m_center), std::abs(m_radius) * std::max({scale.x, scale.y, scale.z})};
}

}  // namespace varno::engine
