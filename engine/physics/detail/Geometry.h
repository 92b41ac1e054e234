#pragma once
// Closest-point helpers shared by the narrow phase and the ray casts. Internal to engine/physics.
#include "engine/physics/ColliderShape.h"

namespace varno::engine::detail {

inline constexpr float kEpsilon = 1e-6f;

// The parameter in [0, 1] of the point of segment ab nearest to p.
float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);

struct SegmentPoints {
    Vector3 onFirst{0.0f};
    Vector3 onSecond{0.0f};
};
// The nearest points of segments p1q1 and p2q2 (parallel segments: one of the nearest pairs).
SegmentPoints ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);

// A world point in the box's own frame (centre at the origin, axes as x, y, z) and back.
Vector3 ToBoxLocal(const BoxShape& box, const Vector3& p);
Vector3 FromBoxLocal(const BoxShape& box, const Vector3& local);

struct SegmentBoxPoints {
    Vector3 onSegment{0.0f};
    Vector3 onBox{0.0f};
    float distanceSquared = 0.0f;
};
// The point of segment ab nearest to the solid box and its nearest point on the box; a
// distance of zero means the segment enters the box.
SegmentBoxPoints ClosestBetweenSegmentAndBox(const Vector3& a, const Vector3& b, const BoxShape& box);

}  // namespace varno::engine::detail
