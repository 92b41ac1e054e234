#pragma once
// BezierTransform: reads a Bezier path placed by a transform - positions in the path's
// local space, tangents, and world rotations and scales blended between the anchors'.
// `index` is always the first point of a segment (0, 3, 6, ...).
#include "engine/math/Math.h"
#include "techart/bezier/BezierPath.h"

namespace varno::engine {
class Transform;
}

namespace varno::techart {

class BezierTransform {
public:
    BezierTransform() = default;
    BezierTransform(const engine::Transform* transform, const BezierLists* lists) : transform(transform), lists(lists) {}

    // The curve of the segment at t, in the path's local space.
    engine::Vector3 GetPosition(int index, float t) const;
    // The unit direction of the segment where it passes nearest `localPoint`.
    engine::Vector3 GetTangent(int index, const engine::Vector3& localPoint) const;
    // The path's own rotation (looking along the curve, world up as up) turned by the
    // anchors' blended rotation, in world space. An index past the last segment reads the
    // last segment's end.
    engine::Quaternion GetWorldRotation(int index, float t) const;
    // The anchors' blended scale, carried through the transform as a vector.
    engine::Vector3 GetWorldScale(int index, float t) const;

private:
    engine::Quaternion PathRotation(int index, float t) const;
    engine::Quaternion ControlRotation(int index, float t) const;
    engine::Quaternion WorldRotationOfTransform() const;

    const engine::Transform* transform = nullptr;
    const BezierLists* lists = nullptr;
};

}  // namespace varno::techart
