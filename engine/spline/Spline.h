#pragma once
// Spline: a component that holds a path (engine/spline/SplinePath.h) in its object's local
// space and answers in world space. Points are given in local coordinates; distances are
// measured along the local path (world units when the object is not scaled).
//
// Every edit raises `Changed` after the path has changed, so a follower such as the
// LinearCursor (engine/spline/LinearCursor.h) can keep track of which points it has passed
// while the path grows, shrinks or is cleared under it.
#include "engine/reactive/Event.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplinePath.h"

#include <memory>
#include <span>

namespace varno::engine {

enum class SplineChangeKind { Added, Inserted, Moved, Removed, Cleared };

struct SplineChange {
    SplineChangeKind kind = SplineChangeKind::Added;
    int index = -1;  // the point concerned; -1 for Cleared
};

class Spline final : public Component {
public:
    Spline() = default;

    // --- editing, in local coordinates; indexes out of range throw std::out_of_range ---
    void AddPoint(const SplinePoint& point);
    void AddPoint(const Vector3& localPosition, CornerStyle corner = CornerStyle::Sharp,
                  float radius = SplinePoint::kDefaultRadius);
    void InsertPoint(int index, const SplinePoint& point);
    void SetPoint(int index, const SplinePoint& point);
    void RemovePoint(int index);
    void Clear();
    void Reserve(int count) { m_path.Reserve(count); }

    int Count() const { return m_path.Count(); }
    const SplinePoint& GetPoint(int index) const { return m_path.Point(index); }
    std::span<const SplinePoint> Points() const { return m_path.Points(); }
    const SplinePath& Path() const { return m_path; }

    // --- measuring (local units) ---
    float Length() const { return m_path.Length(); }
    float PointDistance(int index) const { return m_path.PointDistance(index); }
    int FirstPointAtOrAfter(float distance) const { return m_path.FirstPointAtOrAfter(distance); }

    // --- evaluating; distances are clamped to [0, Length()] ---
    SplineSample EvaluateLocal(float distance) const { return m_path.Evaluate(distance); }
    // World position and unit world direction of travel.
    SplineSample Evaluate(float distance) const;
    Vector3 PositionAt(float distance) const { return Evaluate(distance).position; }
    Vector3 TangentAt(float distance) const { return Evaluate(distance).tangent; }
    Vector3 PointWorldPosition(int index) const;

    Event<const SplineChange&> Changed;

    // The copy has the same points and no subscribers.
    std::unique_ptr<Component> Clone() const override;

private:
    Spline(const Spline& other);
    void Notify(SplineChangeKind kind, int index);

    SplinePath m_path;
};

}  // namespace varno::engine
