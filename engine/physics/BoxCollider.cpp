/*
 * Turns the box's local centre and size into a world-space BoxShape.
 */
#include "engine/physics/BoxCollider.h"

namespace varno::engine {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    glm::mat3 axes = glm::mat3_cast(t.rotation());
    BoxShape box;
    box.center = t.TransformPoint(m_center);
    box.axes = {axes[0], axes[1], axes[2]};
    // Taking the magnitude after the product covers negative sizes and mirrored scales: size 2 at
    // scale -3 gives 3.
    box.halfExtents = glm::abs(m_size * t.lossyScale()) * 0.5f;
    return box;
}

}  // namespace varno::engine
