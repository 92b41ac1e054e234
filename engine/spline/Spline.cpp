/*
 * Wraps a SplinePath as a scene component: each edit goes to the local path first and is then
 * announced, while evaluation samples the path and carries the result through the object's
 * transform. An edit that throws on a bad index therefore announces nothing.
 */
#include "engine/spline/Spline.h"

#include "engine/scene/Transform.h"

namespace varno::engine {

Spline::Spline(const Spline& other) : Component(other), m_path(other.m_path) {}

std::unique_ptr<Component> Spline::Clone() const { return std::unique_ptr<Component>(new Spline(*this)); }

void Spline::Notify(SplineChangeKind kind, int index) { Changed.Invoke(SplineChange{kind, index}); }

void Spline::AddPoint(const SplinePoint& point) {
    m_path.AddPoint(point);
    Notify(SplineChangeKind::Added, Count() - 1);
}

void Spline::AddPoint(const Vector3& localPosition, CornerStyle corner, float radius) {
    AddPoint(SplinePoint{localPosition, corner, radius});
}

void Spline::InsertPoint(int index, const SplinePoint& point) {
    m_path.InsertPoint(index, point);
    // Count() already includes the new point here: with three points, inserting at 3 reports
    // Added, inserting at 2 reports Inserted.
    Notify(index == Count() - 1 ? SplineChangeKind::Added : SplineChangeKind::Inserted, index);
}

void Spline::SetPoint(int index, const SplinePoint& point) {
    m_path.SetPoint(index, point);
    Notify(SplineChangeKind::Moved, index);
}

void Spline::RemovePoint(int index) {
    m_path.RemovePoint(index);
    // The index is where the point stood; after removing the last point it equals Count() and no
    // longer names a point.
    Notify(SplineChangeKind::Removed, index);
}

void Spline::Clear() {
    m_path.Clear();
    Notify(SplineChangeKind::Cleared, -1);
}

SplineSample Spline::Evaluate(float distance) const {
    SplineSample local = m_path.Evaluate(distance);
    const Transform& t = transform();
    SplineSample world;
    world.position = t.TransformPoint(local.position);
    Vector3 direction = t.TransformVector(local.tangent);
    float length = glm::length(direction);
    // A tangent of length 2 is divided back to unit length; a nearly zero one cannot be, so
    // TransformDirection supplies the direction.
    world.tangent = length > 1e-6f ? direction / length : t.TransformDirection(local.tangent);
    return world;
}

Vector3 Spline::PointWorldPosition(int index) const { return transform().TransformPoint(GetPoint(index).position); }

}  // namespace varno::engine
