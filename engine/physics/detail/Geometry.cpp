/*
 * Finds nearest points between points, segments and oriented boxes. Positions on a segment are
 * parameters kept within [0, 1], and box work is done in the box's own frame, where the nearest
 * point is a clamp on each axis. That relies on box axes of unit length at right angles to each
 * other, or the way into the frame and back would not return the same point.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>

namespace varno::engine::detail {

float ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // A segment shorter than kEpsilon counts as its point a, which avoids dividing by almost zero.
    if (lengthSquared < kEpsilon * kEpsilon) return 0.0f;
    return std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

SegmentPoints ClosestBetweenSegments(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    Vector3 d1 = q1 - p1;
    Vector3 d2 = q2 - p2;
    Vector3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    constexpr float tiny = kEpsilon * kEpsilon;
    if (a <= tiny && e <= tiny) {
        // both are points
    } else if (a <= tiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= tiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denominator = a * e - b * b;
            // Nearly parallel segments have a denominator near zero; s then starts at 0 and t is
            // fitted to it.
            s = denominator > tiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls outside its segment it is set to that end and s is worked out again for
            // it. For (0,0,0)-(4,0,0) and (1,2,0)-(1,1,0), s is 0.25 and t is 2, so t becomes 1
            // and s stays 0.25.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

Vector3 ToBoxLocal(const BoxShape& box, const Vector3& p) {
    Vector3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

Vector3 FromBoxLocal(const BoxShape& box, const Vector3& local) {
    return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

SegmentBoxPoints ClosestBetweenSegmentAndBox(const Vector3& a, const Vector3& b, const BoxShape& box) {
    Vector3 la = ToBoxLocal(box, a);
    Vector3 lb = ToBoxLocal(box, b);
    const Vector3& h = box.halfExtents;
    auto distanceAt = [&](float t) {
        Vector3 p = la + (lb - la) * t;
        // A point inside the box is left as it is by the clamp, which gives a distance of zero.
        Vector3 q = glm::clamp(p, -h, h);
        Vector3 d = p - q;
        return glm::dot(d, d);
    };
    // The distance from a point moving along a segment to a convex solid is convex in the
    // parameter, so a golden-section search finds its minimum; the end points are tried too
    // because the minimum is often at one of them.
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = distanceAt(x1);
    float f2 = distanceAt(x2);
    for (int i = 0; i < 40 && hi - lo > 1e-7f; ++i) {
        // Each round drops the part beyond the worse probe and reuses the other one, so it costs a
        // single new evaluation.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = distanceAt(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = distanceAt(x2);
        }
    }
    float best = (lo + hi) * 0.5f;
    float bestDistance = distanceAt(best);
    for (float end : {0.0f, 1.0f}) {
        float d = distanceAt(end);
        if (d < bestDistance) {
            bestDistance = d;
            best = end;
        }
    }
    Vector3 p = la + (lb - la) * best;
    return {FromBoxLocal(box, p), FromBoxLocal(box, glm::clamp(p, -h, h)), bestDistance};
}

}  // namespace varno::engine::detail
