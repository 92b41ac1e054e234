#pragma once
// LinearCursor: a behaviour that travels along a Spline at a constant speed and moves a
// target transform with it. Each frame (FramePhase::Update) it advances by speed × frame
// time, places the target at the new point of the path (and, if asked, turns the target's
// forward along the path), then reports the points it reached or passed on the way, in
// order, each exactly once, and finally the end of the path once when it arrives there.
// A frame long enough to pass several points reports all of them.
//
// The path may change while the cursor runs. Points appended ahead are reported when
// reached; a cursor waiting at the end goes on from the old last point when the path grows
// (the track is laid out piece by piece). Inserting or removing a point behind the cursor
// keeps the count of passed points right. Clearing the path sends the cursor back to the
// start, so the first point of a new path is reported again.
//
// Handlers run with the target already at the frame's final position. A handler that
// resets the cursor or clears the path ends the reporting of that frame: what the cursor
// had passed no longer counts.
//
// Defaults: the spline on the cursor's own object and the cursor's own transform as the
// target. When the cursor shares its object with the spline, set another target: moving
// the spline's own object would drag the path along with it (the cursor refuses that).
#include "engine/runtime/Disposable.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>

namespace varno::engine {

class Spline;
struct SplineChange;

class LinearCursor final : public Behaviour {
public:
    LinearCursor() = default;
    explicit LinearCursor(float speed) : m_speed(speed) {}

    // The path to follow; nullptr goes back to the spline on this object. Binding a spline
    // starts from its beginning.
    void SetSpline(Spline* spline);
    Spline* GetSpline() const { return m_spline.Get(); }
    // The transform to move; nullptr goes back to the cursor's own.
    void SetTarget(Transform* target);
    Transform& Target() const;

    // Units per second along the path; 0 (or less) holds the cursor where it is.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // Whether the target's forward follows the direction of travel.
    bool FacesTangent() const { return m_faceTangent; }
    void SetFacesTangent(bool face) { m_faceTangent = face; }

    // Distance travelled along the path.
    float Distance() const { return m_distance; }
    // Points before this index have been reported.
    int NextPointIndex() const { return m_nextPoint; }
    // The last point has been reported and nothing lies ahead.
    bool IsAtEnd() const;

    // Back to the beginning: the first point is reported again on the next update.
    void ResetToStart() { ResetToDistance(0.0f); }
    // Puts the cursor at `distance` (clamped to the path) and places the target there.
    // Points before it count as passed; a point exactly there is reported on the next update.
    void ResetToDistance(float distance);

    // (cursor, index of the point reached)
    Event<LinearCursor&, int> PointReached{"LinearCursor.PointReached"};
    Event<LinearCursor&> EndReached{"LinearCursor.EndReached"};

    // The copy keeps speed and facing, and follows the defaults (its own object's spline,
    // its own transform): references into the original's tree would not be the copy's.
    std::unique_ptr<Component> Clone() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    LinearCursor(const LinearCursor& other);

    void Bind(Spline* spline);
    void OnSplineChanged(const SplineChange& change);
    void PlaceTarget(const Spline& spline);
    void ReportReached();

    Ref<Spline> m_spline;
    Subscription m_splineSubscription;
    Ref<Transform> m_target;
    float m_speed = 1.0f;
    bool m_faceTangent = false;

    float m_distance = 0.0f;
    int m_nextPoint = 0;
    bool m_endReported = false;
    bool m_refusedSelfTarget = false;  // the error about moving the spline's own object is logged once
    std::uint64_t m_resets = 0;        // counts resets, so a handler that resets is noticed
};

}  // namespace varno::engine
