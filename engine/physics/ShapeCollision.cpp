/*
 * Computes the contact between two spheres, boxes or capsules in world space. Collide picks a pair
 * function by the two shape types; mixed pairs are written for one order, and the other order
 * swaps the arguments and turns the normal round through Flipped. Pairs of round shapes reduce to
 * two spheres at their nearest core points. Box pairs, and capsules whose core reaches into a box,
 * go through AxisSearch, which keeps the axis of least overlap.
 */
#include "engine/physics/ShapeCollision.h"

#include "engine/physics/detail/Geometry.h"
#include "engine/physics/detail/Overloaded.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varno::engine {
namespace {

using detail::kEpsilon;
using Contact = std::optional<ShapeContact>;

const Vector3 kUp(0.0f, 1.0f, 0.0f);

// Swapping the roles of the shapes reverses the push but not its depth; an empty contact passes
// through unchanged.
Contact Flipped(Contact c) {
    if (c) c->normal = -c->normal;
    return c;
}

// The normal runs from the second centre to the first. With radii 1 and 0.5 and centres 1.2 apart,
// the depth is 1.5 - 1.2 = 0.3.
Contact Spheres(const Vector3& ca, float ra, const Vector3& cb, float rb) {
    Vector3 d = ca - cb;
    float reach = ra + rb;
    float distanceSquared = glm::dot(d, d);
    // Comparing squares spares misses the square root; the strict test lets touching spheres
    // through with depth 0.
    if (distanceSquared > reach * reach) return std::nullopt;
    float distance = std::sqrt(distanceSquared);
    // Coincident centres have no direction of their own: push up, the way things settle.
    Vector3 normal = distance > kEpsilon ? d / distance : kUp;
    return ShapeContact{normal, reach - distance};
}

Contact SphereBox(const Vector3& center, float radius, const BoxShape& box) {
    // In the box's own axes the nearest point of the box is a clamp per component.
    Vector3 local = detail::ToBoxLocal(box, center);
    const Vector3& h = box.halfExtents;
    Vector3 clamped = glm::clamp(local, -h, h);
    // Clamping changes nothing when the centre is inside or on a face. There is then no offset to
    // take a normal from, so this case must be handled before the division by distance below.
    if (clamped == local) {
        // The centre is inside: leave through the nearest face.
        int axis = 0;
        // Half extents of 1 and a local centre of (0.5, 0.2, -0.9) leave gaps of 0.5, 0.8 and 0.1,
        // so the sphere leaves through the -z face.
        float nearest = h.x - std::abs(local.x);
        for (int i = 1; i < 3; ++i) {
            float gap = h[i] - std::abs(local[i]);
            if (gap < nearest) {
                nearest = gap;
                axis = i;
            }
        }
        float sign = local[axis] >= 0.0f ? 1.0f : -1.0f;
        // The centre must first reach the face and then go a full radius beyond it: a gap of 0.1
        // and a radius of 0.5 give depth 0.6.
        return ShapeContact{box.axes[axis] * sign, radius + nearest};
    }
    Vector3 d = center - detail::FromBoxLocal(box, clamped);
    float distanceSquared = glm::dot(d, d);
    if (distanceSquared > radius * radius) return std::nullopt;
    float distance = std::sqrt(distanceSquared);
    return ShapeContact{d / distance, radius - distance};
}

// Separating-axis test over the given candidate axes for two convex shapes given by their
// projections; returns the axis of least overlap, oriented from the second to the first.
template <typename ProjectFirst, typename ProjectSecond>
class AxisSearch {
public:
    // Each projection maps a unit axis to the shape's {min, max} along it.
    AxisSearch(ProjectFirst first, ProjectSecond second) : projectFirst(first), projectSecond(second) {}

    // False when the axis separates the shapes. Edge (cross product) axes get a slight
    // handicap so that a face contact wins ties: resting boxes then push straight out.
    bool Test(Vector3 axis, bool edge) {
        float lengthSquared = glm::dot(axis, axis);
        // The cross product of nearly parallel edges has no usable direction and would blow up
        // when normalised. It counts as not separating, which leaves the decision to the other
        // axes.
        if (lengthSquared < 1e-10f) return true;
        axis /= std::sqrt(lengthSquared);
        auto [minA, maxA] = projectFirst(axis);
        auto [minB, maxB] = projectSecond(axis);
        // If the first spans 0 to 2 and the second 1.5 to 4, these are 4 and 0.5, so the shorter
        // way out is 0.5 along -axis.
        float alongPositive = maxB - minA;  // moving the first along +axis by this separates them
        float alongNegative = maxA - minB;  // moving it along -axis by this
        // Strict, so intervals that only touch do not separate the shapes.
        if (alongPositive < 0.0f || alongNegative < 0.0f) return false;
        bool positive = alongPositive <= alongNegative;
        float depth = positive ? alongPositive : alongNegative;
        // The score only ranks axes; the depth stored is the true one. An edge axis of depth 1
        // scores 1.0501 and loses to a face axis of depth 1.04.
        float score = edge ? depth * 1.05f + 1e-4f : depth;
        if (score < bestScore) {
            bestScore = score;
            best = ShapeContact{positive ? axis : -axis, depth};
        }
        return true;
    }

    ShapeContact best;

private:
    ProjectFirst projectFirst;
    ProjectSecond projectSecond;
    float bestScore = std::numeric_limits<float>::max();
};

// The reach to either side of the centre sums each half extent times how far its axis leans along
// the given one, so no corners are visited. The axis must be of unit length for the result to be a
// distance.
std::pair<float, float> ProjectBox(const BoxShape& box, const Vector3& axis) {
    float c = glm::dot(box.center, axis);
    float e = box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
              box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
              box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
    return {c - e, c + e};
}

// Tests up to fifteen axes: three face normals of each box, then the nine cross products of their
// edges. The first separating axis ends the search without a contact.
Contact BoxBox(const BoxShape& a, const BoxShape& b) {
    AxisSearch search([&](const Vector3& l) { return ProjectBox(a, l); },
                      [&](const Vector3& l) { return ProjectBox(b, l); });
    for (const Vector3& axis : a.axes)
        if (!search.Test(axis, false)) return std::nullopt;
    for (const Vector3& axis : b.axes)
        if (!search.Test(axis, false)) return std::nullopt;
    for (const Vector3& u : a.axes)
        for (const Vector3& v : b.axes)
            if (!search.Test(glm::cross(u, v), true)) return std::nullopt;
    return search.best;
}

// Treats the capsule as a segment thickened by its radius. While the segment stays clear of the
// box, the nearest points give the normal directly; once it touches, they coincide and an axis
// search takes over.
Contact CapsuleBox(const CapsuleShape& capsule, const BoxShape& box) {
    auto closest = detail::ClosestBetweenSegmentAndBox(capsule.a, capsule.b, box);
    float r = capsule.radius;
    if (closest.distanceSquared > r * r) return std::nullopt;
    float distance = std::sqrt(closest.distanceSquared);
    if (distance > 1e-5f) return ShapeContact{(closest.onSegment - closest.onBox) / distance, r - distance};
    // The core segment enters the box: find the shallowest way out by separating axes.
    AxisSearch search(
        [&](const Vector3& l) {
            // The ends may project in either order, so they are sorted before the radius widens
            // the interval.
            float pa = glm::dot(capsule.a, l);
            float pb = glm::dot(capsule.b, l);
            return std::pair{std::min(pa, pb) - r, std::max(pa, pb) + r};
        },
        [&](const Vector3& l) { return ProjectBox(box, l); });
    // The results can be ignored because the segment is already known to touch the box; the search
    // is run only for its least overlap.
    for (const Vector3& axis : box.axes) search.Test(axis, false);
    Vector3 direction = capsule.b - capsule.a;
    // A segment of zero length gives zero cross products, which Test skips, leaving the box's face
    // axes to decide.
    for (const Vector3& axis : box.axes) search.Test(glm::cross(direction, axis), true);
    return search.best;
}

// The capsule acts as a sphere of its own radius centred at the point of its core nearest to the
// other sphere.
Contact CapsuleSphere(const CapsuleShape& capsule, const SphereShape& sphere) {
    float t = detail::ClosestOnSegment(sphere.center, capsule.a, capsule.b);
    Vector3 p = capsule.a + (capsule.b - capsule.a) * t;
    return Spheres(p, capsule.radius, sphere.center, sphere.radius);
}

// When the cores cross, the nearest points coincide and Spheres falls back to an upward normal,
// with the sum of the radii as depth.
Contact CapsuleCapsule(const CapsuleShape& a, const CapsuleShape& b) {
    auto points = detail::ClosestBetweenSegments(a.a, a.b, b.a, b.b);
    return Spheres(points.onFirst, a.radius, points.onSecond, b.radius);
}

}  // namespace

// Each ordered pair of shape types has its own lambda, so a new shape type needs one against every
// type in both orders.
std::optional<ShapeContact> Collide(const ColliderShape& first, const ColliderShape& second) {
    return std::visit(
        detail::Overloaded{
            [](const SphereShape& a, const SphereShape& b) { return Spheres(a.center, a.radius, b.center, b.radius); },
            [](const SphereShape& a, const BoxShape& b) { return SphereBox(a.center, a.radius, b); },
            [](const SphereShape& a, const CapsuleShape& b) { return Flipped(CapsuleSphere(b, a)); },
            [](const BoxShape& a, const SphereShape& b) { return Flipped(SphereBox(b.center, b.radius, a)); },
            [](const BoxShape& a, const BoxShape& b) { return BoxBox(a, b); },
            [](const BoxShape& a, const CapsuleShape& b) { return Flipped(CapsuleBox(b, a)); },
            [](const CapsuleShape& a, const SphereShape& b) { return CapsuleSphere(a, b); },
            [](const CapsuleShape& a, const BoxShape& b) { return CapsuleBox(a, b); },
            [](const CapsuleShape& a, const CapsuleShape& b) { return CapsuleCapsule(a, b); },
        },
        first, second);
}

// Runs the full contact computation and drops the result, so it agrees with Collide on touching
// shapes.
bool Overlaps(const ColliderShape& first, const ColliderShape& second) { return Collide(first, second).has_value(); }

}  // namespace varno::engine
