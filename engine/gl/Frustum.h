#pragma once
// The view volume of a view-projection matrix, for leaving out what a camera or the
// shadow-casting light cannot see.
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

#include <array>

namespace varno::engine::gl {

class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    // Whether the box lies wholly outside the volume.
    bool Excludes(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> m_planes;  // normals point inwards
};

}  // namespace varno::engine::gl
