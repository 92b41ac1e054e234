#pragma once
// Ray: a half line from an origin along a unit direction, as cameras cast them through
// screen points for picking and physics queries.
#include "engine/math/Math.h"

namespace varno::engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_ == Vector3(0.0f) ? direction_ : glm::normalize(direction_)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace varno::engine
