#pragma once
// BezierData: a path of cubic Bezier segments on an object, with a rotation and a scale
// per anchor. Other components read it through its BezierTransform, walk it with
// MoveThrough, and edit it (inserting, removing and smoothing anchors); listeners hear of
// every edit.
//
// The three lists stay aligned with the anchors through every edit: an inserted anchor
// gets its rotation and scale at its own place, and removing the first or the last anchor
// removes it with its two handles and its rotation and scale, so the path keeps its
// anchor, handle, handle, anchor layout.
#include "engine/math/Math.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "techart/bezier/BezierButificator.h"
#include "techart/bezier/BezierPath.h"
#include "techart/bezier/BezierTransform.h"

#include <functional>
#include <memory>
#include <vector>

namespace varno::techart {

class BezierData final : public engine::Behaviour {
public:
    BezierData();
    BezierData(const BezierData& other);

    const std::vector<engine::Vector3>& Points() const { return lists.points; }
    const std::vector<engine::Quaternion>& Rotations() const { return lists.rotations; }
    const std::vector<engine::Vector3>& Scales() const { return lists.scales; }
    engine::Vector3 Start() const { return lists.points.front(); }
    // A reader of the path as its object is placed now.
    BezierTransform Transform() const { return BezierTransform(&transform(), &lists); }
    int SegmentCount() const { return (static_cast<int>(lists.points.size()) - 1) / 3; }

    // The path an editor starts with: two segments along +z through (0, 0, -1), (0, 0, 4)
    // and (0, 0, 9), identity rotations and unit scales.
    void Reset();
    // Replaces the lists (authored paths); the layout is checked: 3n + 1 points, n >= 1,
    // and one rotation and scale per anchor. Throws std::invalid_argument otherwise.
    void SetPath(std::vector<engine::Vector3> points, std::vector<engine::Quaternion> rotations,
                 std::vector<engine::Vector3> scales);

    engine::EventToken SubscribeOnChanges(std::function<void()> listener);
    void UnsubscribeOnChanges(engine::EventToken token);
    void PushChanges();

    // Inserts an anchor where the world point lies on segment `leftIndex`, its handles along
    // the curve a quarter of the segment apart, and smooths the neighbours' handles to it.
    void AddControlPoint(int leftIndex, const engine::Vector3& worldPoint);
    // Removes an anchor (never a handle) and rebuilds the handles around the gap. A path of
    // one segment keeps both its anchors.
    void RemoveControlPoint(int index);
    // Smooths the handles at a point (see BezierButificator::Butify).
    void Butify(int index);

    // For each segment, for t = step, 2 step, ... up to 1: the segment's first index, the
    // position in the path's local space, and the world rotation and scale there.
    using PositionVisitor =
        std::function<void(int index, const engine::Vector3& position, const engine::Quaternion& rotation,
                           const engine::Vector3& scale)>;
    void MoveThrough(float step, const PositionVisitor& onPosition) const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BezierData>(*this); }

private:
    BezierLists lists;
    BezierButificator bezierButificator{&lists};
    engine::Event<> onChanged;
};

}  // namespace varno::techart
