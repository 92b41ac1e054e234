/*
 * Finds where a ray first enters a sphere, box or capsule, and the surface normal there.
 * RaycastShape picks the function for the shape; each one rejects rays that start inside, solves
 * for the entry distance and hands it to Make, which applies the distance limit. The direction is
 * a unit vector, so the ray parameter t is itself the distance.
 */
#include "engine/physics/ShapeRaycast.h"

#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/Overloaded.h"

#include <cmath>
#include <limits>

namespace varno::engine {
namespace {

// The entry distance of a ray starting outside the sphere, or a negative value for none.
float EnterSphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& direction) {
    // Solves t * t + 2bt + c = 0, which has this form only for a unit direction. A centre 5 ahead
    // with radius 1 gives b = -5, c = 24 and a discriminant of 1, so the entry is at 5 - 1 = 4. A
    // sphere behind the origin comes out negative.
    Vector3 oc = origin - center;
    float b = glm::dot(oc, direction);
    float c = glm::dot(oc, oc) - radius * radius;
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return -1.0f;
    return -b - std::sqrt(discriminant);
}

std::optional<ShapeHit> Make(float t, float maxDistance, const Vector3& origin, const Vector3& direction,
                             const Vector3& normal) {
    // A hit at exactly maxDistance still counts.
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return ShapeHit{t, origin + direction * t, normal};
}

std::optional<ShapeHit> RaySphere(const SphereShape& s, const Vector3& o, const Vector3& d, float maxDistance) {
    Vector3 oc = o - s.center;
    // Strict, so an origin on the surface may still hit at distance 0 when the ray heads inwards.
    if (glm::dot(oc, oc) < s.radius * s.radius) return std::nullopt;
    float t = EnterSphere(s.center, s.radius, o, d);
    if (t < 0.0f) return std::nullopt;
    Vector3 p = o + d * t;
    // A sphere of radius zero has no surface direction, so the normal faces back along the ray
    // instead of dividing by zero.
    return Make(t, maxDistance, o, d, s.radius > 0.0f ? (p - s.center) / s.radius : -d);
}

// Cuts the ray against three pairs of parallel faces in the box's axes; it is inside the box from
// the latest entry to the earliest exit. With half extents 1, local origin (-3, -2, 0) and
// direction (0.8, 0.6, 0), x is entered at 2.5 and y at about 1.67, so the hit is at 2.5 on the -x
// face.
std::optional<ShapeHit> RayBox(const BoxShape& box, const Vector3& o, const Vector3& d, float maxDistance) {
    Vector3 lo = detail::ToBoxLocal(box, o);
    Vector3 ld(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
    const Vector3& h = box.halfExtents;
    float enter = -std::numeric_limits<float>::max();
    float leave = std::numeric_limits<float>::max();
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit. This also avoids dividing by almost zero.
        if (std::abs(ld[i]) < 1e-9f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - lo[i]) / ld[i];
        float t2 = (h[i] - lo[i]) / ld[i];
        float sign = -1.0f;  // entering through the -h face when moving along +axis
        // Moving along -axis, the ray meets the +h face first, so the distances swap and the
        // normal points along +axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        leave = std::min(leave, t2);
        // The ray has left one pair of faces before entering another, so it passes the box by.
        if (enter > leave) return std::nullopt;
    }
    if (enterAxis < 0 || enter < 0.0f) return std::nullopt;  // starts inside, or the box is behind
    return Make(enter, maxDistance, o, d, box.axes[enterAxis] * enterSign);
}

std::optional<ShapeHit> RayCapsule(const CapsuleShape& c, const Vector3& o, const Vector3& d, float maxDistance) {
    float inside = detail::ClosestOnSegment(o, c.a, c.b);
    Vector3 nearest = c.a + (c.b - c.a) * inside;
    if (glm::dot(o - nearest, o - nearest) < c.radius * c.radius) return std::nullopt;

    // The capsule is the union of its two end spheres and the cylinder between them, so the
    // ray enters it where it first enters any of the three.
    float best = std::numeric_limits<float>::max();
    // The origin is outside the whole capsule and so outside both end spheres, as EnterSphere
    // requires.
    for (const Vector3& end : {c.a, c.b}) {
        float t = EnterSphere(end, c.radius, o, d);
        if (t >= 0.0f && t < best) best = t;
    }
    Vector3 ab = c.b - c.a;
    float length = glm::length(ab);
    // A capsule without length is just its end spheres and has no axis to normalise.
    if (length > detail::kEpsilon) {
        Vector3 axis = ab / length;
        // Removing the parts along the axis turns the cylinder into a circle in two dimensions.
        // The shortened direction is no longer of unit length, hence the division by qa below.
        Vector3 dp = d - axis * glm::dot(d, axis);
        Vector3 oa = o - c.a;
        Vector3 op = oa - axis * glm::dot(oa, axis);
        float qa = glm::dot(dp, dp);
        // A ray parallel to the axis cannot cross the side; it can enter only through an end
        // sphere.
        if (qa > 1e-12f) {
            float qb = glm::dot(dp, op);
            float qc = glm::dot(op, op) - c.radius * c.radius;
            float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0.0f) {
                float t = (-qb - std::sqrt(discriminant)) / qa;
                // The quadratic describes an endless cylinder, so only entries between the two
                // ends count.
                float along = glm::dot(oa + d * t, axis);
                if (t >= 0.0f && along >= 0.0f && along <= length && t < best) best = t;
            }
        }
    }
    if (best == std::numeric_limits<float>::max()) return std::nullopt;
    Vector3 p = o + d * best;
    // The normal points away from the nearest core point, which suits the side and the round ends
    // alike.
    float t = detail::ClosestOnSegment(p, c.a, c.b);
    Vector3 out = p - (c.a + ab * t);
    float outLength = glm::length(out);
    return Make(best, maxDistance, o, d, outLength > detail::kEpsilon ? out / outLength : -d);
}

}  // namespace

std::optional<ShapeHit> RaycastShape(const ColliderShape& shape, const Vector3& origin, const Vector3& direction,
                                     float maxDistance) {
    return std::visit(detail::Overloaded{
                          [&](const SphereShape& s) { return RaySphere(s, origin, direction, maxDistance); },
                          [&](const BoxShape& b) { return RayBox(b, origin, direction, maxDistance); },
                          [&](const CapsuleShape& c) { return RayCapsule(c, origin, direction, maxDistance); },
                      },
                      shape);
}

}  // namespace varno::engine
