/*
 * Answers questions about a path from its lists and the transform it hangs on. Positions and
 * tangents come from BezierCurve in local space, while world rotation and scale blend the values
 * of the two anchors around the segment and then apply the transform. It holds two borrowed
 * pointers and copies nothing, so later edits show through and both targets must outlive it. A
 * null transform is accepted, null lists are not.
 */
#include "techart/bezier/BezierTransform.h"

#include "engine/scene/Transform.h"
#include "techart/bezier/BezierCurve.h"

#include <algorithm>

namespace varno::techart {
namespace {

// The anchor pair around segment c, the last anchor standing for both ends past the path.
template <typename T>
std::pair<const T&, const T&> AnchorPair(const std::vector<T>& values, int c) {
    // The list must not be empty, which the callers check. With three anchors, c = 1 gives anchors
    // 1 and 2, and c = 2 gives anchor 2 twice. The results refer into the list and do not survive
    // a change to it.
    const int last = static_cast<int>(values.size()) - 1;
    const int from = std::clamp(c, 0, last);
    const int to = std::min(from + 1, last);
    return {values[static_cast<std::size_t>(from)], values[static_cast<std::size_t>(to)]};
}

}  // namespace

// The index is not limited here: index + 3 must be a point of the path.
engine::Vector3 BezierTransform::GetPosition(int index, float t) const {
    const auto& p = lists->points;
    return BezierCurve::Cube(p[index], p[index + 1], p[index + 2], p[index + 3], t);
}

engine::Vector3 BezierTransform::GetTangent(int index, const engine::Vector3& localPoint) const {
    const auto& p = lists->points;
    float distance = 0.0f;
    const float t = BezierCurve::CubeInverse(p[index], p[index + 1], p[index + 2], p[index + 3], localPoint, distance);
    const engine::Vector3 tangent = BezierCurve::Tangent(p[index], p[index + 1], p[index + 2], p[index + 3], t);
    // A derivative of zero has no direction, so +z stands in for it and the caller still gets a
    // unit vector.
    return glm::dot(tangent, tangent) > 0.0f ? glm::normalize(tangent) : engine::Vector3(0, 0, 1);
}

engine::Quaternion BezierTransform::WorldRotationOfTransform() const {
    return transform ? transform->rotation() : engine::IdentityRotation();
}

engine::Quaternion BezierTransform::PathRotation(int index, float t) const {
    const auto& p = lists->points;
    const int lastSegment = static_cast<int>(p.size()) - 4;
    // The last anchor starts no segment of its own. With 7 points, index 6 reads segment 3 at t =
    // 1, which is the same place.
    if (index > lastSegment) {
        index = lastSegment;
        t = 1.0f;
    }
    const engine::Vector3 tangent = BezierCurve::Tangent(p[index], p[index + 1], p[index + 2], p[index + 3], t);
    return engine::LookRotation(tangent, engine::Vector3(0, 1, 0));
}

// The point index divided by 3 is the number of the segment's first anchor. A path without
// rotations adds no twist.
engine::Quaternion BezierTransform::ControlRotation(int index, float t) const {
    if (lists->rotations.empty()) return engine::IdentityRotation();
    const auto [from, to] = AnchorPair(lists->rotations, index / 3);
    return engine::LerpRotation(from, to, t);
}

engine::Quaternion BezierTransform::GetWorldRotation(int index, float t) const {
    // The path's rotation is in the path's space and the anchors' twist is relative to the
    // curve: the transform's rotation applies once, to both together.
    return WorldRotationOfTransform() * PathRotation(index, t) * ControlRotation(index, t);
}

// Without scales the blend is (1, 1, 1), and without a transform the blend is returned unchanged.
engine::Vector3 BezierTransform::GetWorldScale(int index, float t) const {
    engine::Vector3 scale(1.0f);
    if (!lists->scales.empty()) {
        const auto [from, to] = AnchorPair(lists->scales, index / 3);
        scale = engine::Lerp(from, to, engine::Clamp01(t));
    }
    return transform ? transform->TransformVector(scale) : scale;
}

}  // namespace varno::techart
