/*
 * Derives six clip planes from a matrix and tests boxes against them one plane at a time.
 */
#include "engine/gl/Frustum.h"

#include <cmath>

namespace varno::engine::gl {

Frustum::Frustum(const Matrix4& m) {
    // glm indexes by column first, so each row is gathered across the columns.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    m_planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::Excludes(const Bounds& b) const {
    for (const Vector4& p : m_planes) {
        const Vector3 n(p);
        const float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        // `r` is the box's reach along the normal; a negative sum puts even its innermost corner
        // outside.
        if (glm::dot(n, b.center) + p.w + r < 0.0f) return true;
    }
    return false;
}

}  // namespace varno::engine::gl
