/*
 * Builds, grows, tests and transforms boxes stored as centre and half-extents. Building and
 * growing work on the min and max corners and end in SetMinMax, which turns them back into the
 * stored form. The tests compare corners axis by axis, while Transformed works on centre and
 * half-extents directly.
 */
#include "engine/render/Bounds.h"

#include <fmt/format.h>

#include <cmath>

namespace varno::engine {

Bounds Bounds::MinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    // The absolute value keeps half-extents non-negative when corners arrive swapped: 4 and 0 on
    // an axis still give centre 2, half-extent 2.
    extents = glm::abs(max - min) * 0.5f;
}

// A default box is a point at the origin, so growing it keeps the origin inside; start from the
// first point instead.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const Vector3& point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The new centre is the moved centre; each new half-extent sums the absolute matrix
    // row times the old half-extents (the corners' widest reach along that axis).
    Vector3 c = Vector3(matrix * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    // glm indexes columns first, hence matrix[col][row].
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(matrix[col][row]) * extents[col];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

std::string Bounds::ToString() const {
    return fmt::format("Center: ({:.2f}, {:.2f}, {:.2f}), Extents: ({:.2f}, {:.2f}, {:.2f})", center.x, center.y,
                       center.z, extents.x, extents.y, extents.z);
}

}  // namespace varno::engine
