#pragma once
// Aabb: an axis-aligned box by its corners. The physics world keeps one around every
// collider each step; the broad phase sorts them and queries use them to skip far shapes.
#include "engine/math/Math.h"

namespace varno::engine {

struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    static Aabb FromCenterExtents(const Vector3& center, const Vector3& extents) {
        return {center - extents, center + extents};
    }

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    Vector3 size() const { return max - min; }

    // Touching faces count as intersecting, as touching shapes count as overlapping.
    bool Intersects(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    void Encapsulate(const Aabb& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    Aabb Translated(const Vector3& offset) const { return {min + offset, max + offset}; }
    Aabb Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
};

}  // namespace varno::engine
