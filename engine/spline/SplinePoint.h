#pragma once
// One point of a spline: a position (in the spline's local space) and how the path turns
// there.
//
//   Sharp   the path runs straight into the point and straight out of it: the point is a
//           corner of the polyline and the path passes through it.
//   Smooth  the corner is cut by a circular arc of `radius` that meets both neighbouring
//           segments tangentially, so the direction changes without a jump. The path no
//           longer touches the point itself; it is "reached" at the middle of the arc, the
//           place of the path nearest to it.
//
// The first and the last point are ends, not corners: their style changes nothing.
#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace varno::engine {

enum class CornerStyle { Sharp = 0, Smooth = 1 };

std::string ToString(CornerStyle style);
// Reads "Sharp" or "Smooth" (any letter case); returns false for anything else.
bool TryParseCornerStyle(std::string_view text, CornerStyle& style);

struct SplinePoint {
    static constexpr float kDefaultRadius = 1.0f;

    Vector3 position{0.0f};
    CornerStyle corner = CornerStyle::Sharp;
    float radius = kDefaultRadius;  // used by Smooth corners only

    friend bool operator==(const SplinePoint&, const SplinePoint&) = default;
};

}  // namespace varno::engine
