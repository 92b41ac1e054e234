/*
 * Moves a target along a spline at a set speed and reports the points it passes and the end.
 * Update advances m_distance, places the target and then lets ReportReached raise the events.
 * m_nextPoint is the index of the first point not yet reported, and OnSplineChanged shifts it as
 * points come and go. m_resets counts restarts, so that an event handler that restarts the cursor
 * also stops the reporting loop it was called from.
 */
#include "engine/spline/LinearCursor.h"

#include "engine/debug/Log.h"
#include "engine/spline/Spline.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {
namespace {

// Frame steps add up in floats: a point this close ahead counts as reached, so a point at a
// whole distance is not reported a frame late because of rounding.
constexpr float kReachTolerance = 1e-4f;

}  // namespace

// Copies only the two settings. The clone starts without spline, subscription or progress, and
// binds to a Spline on its own object in Awake or Update.
LinearCursor::LinearCursor(const LinearCursor& other)
    : Behaviour(other), m_speed(other.m_speed), m_faceTangent(other.m_faceTangent) {}

std::unique_ptr<Component> LinearCursor::Clone() const {
    return std::unique_ptr<Component>(new LinearCursor(*this));
}

// --- set-up ---

void LinearCursor::SetSpline(Spline* spline) {
    if (!spline) spline = GetComponent<Spline>();
    if (spline && spline == m_spline.Get()) return;
    Bind(spline);
}

void LinearCursor::SetTarget(Transform* target) { m_target = target; }

Transform& LinearCursor::Target() const {
    Transform* target = m_target.Get();
    return target ? *target : transform();
}

void LinearCursor::Awake() {
    if (!m_spline) Bind(GetComponent<Spline>());
}

void LinearCursor::Bind(Spline* spline) {
    m_splineSubscription.Dispose();
    m_spline = spline;
    if (spline)
        m_splineSubscription = spline->Changed.SubscribeScoped([this](const SplineChange& c) { OnSplineChanged(c); });
    ResetToStart();
}

// --- position ---

bool LinearCursor::IsAtEnd() const {
    const Spline* spline = m_spline.Get();
    return spline && spline->Count() > 0 && m_nextPoint >= spline->Count();
}

void LinearCursor::ResetToDistance(float distance) {
    ++m_resets;
    m_endReported = false;
    const Spline* spline = m_spline.Get();
    if (!spline || spline->Count() == 0) {
        m_distance = 0.0f;
        m_nextPoint = 0;
        return;
    }
    m_distance = std::clamp(distance, 0.0f, spline->Length());
    // With the tolerance, a reset to 2.0 still finds a point at 1.99995 (the search starts at
    // 1.9999), so rounding does not lose its event.
    m_nextPoint = spline->FirstPointAtOrAfter(m_distance - kReachTolerance);
    PlaceTarget(*spline);
}

void LinearCursor::OnSplineChanged(const SplineChange& change) {
    const Spline* spline = m_spline.Get();
    if (!spline) return;
    switch (change.kind) {
        case SplineChangeKind::Cleared:
            ++m_resets;
            m_distance = 0.0f;
            m_nextPoint = 0;
            m_endReported = false;
            break;
        case SplineChangeKind::Added:
            // Waiting at the old end: go on from where the old last point now is (a rounded
            // corner there moves it back a little).
            if (change.index > 0 && m_nextPoint == change.index)
                m_distance = spline->PointDistance(change.index - 1);
            m_endReported = false;
            break;
        case SplineChangeKind::Inserted:
            // With m_nextPoint 3, an insert at 1 moves the awaited point to 4; an insert at 3
            // makes the new point the next one.
            if (change.index < m_nextPoint)
                ++m_nextPoint;
            else
                m_endReported = false;
            break;
        case SplineChangeKind::Removed:
            if (change.index < m_nextPoint) --m_nextPoint;
            break;
        case SplineChangeKind::Moved:
            break;
    }
}

// --- per frame ---

void LinearCursor::Update() {
    if (!m_spline) Bind(GetComponent<Spline>());
    Spline* spline = m_spline.Get();
    if (!spline || spline->Count() == 0) return;

    float length = spline->Length();
    if (m_speed > 0.0f) m_distance += m_speed * Time::DeltaTime();
    // Also pulls the cursor back when the spline has become shorter.
    m_distance = std::min(m_distance, length);
    PlaceTarget(*spline);
    ReportReached();
}

void LinearCursor::PlaceTarget(const Spline& spline) {
    Transform& target = Target();
    // Moving such a target would move the spline with it, so the goal would shift each frame. The
    // error is logged once, while the distance and the events go on.
    if (spline.transform().IsChildOf(target)) {
        if (!m_refusedSelfTarget)
            Log::Error("LinearCursor on '{}': the target '{}' carries the spline it follows; set another target",
                       name(), target.name());
        m_refusedSelfTarget = true;
        return;
    }
    SplineSample sample = spline.Evaluate(m_distance);
    target.SetPosition(sample.position);
    if (m_faceTangent) target.LookAt(sample.position + sample.tangent);
}

void LinearCursor::ReportReached() {
    const std::uint64_t resets = m_resets;
    for (;;) {
        const Spline* spline = m_spline.Get();
        if (!spline) return;
        if (m_nextPoint >= spline->Count()) break;
        if (spline->PointDistance(m_nextPoint) > m_distance + kReachTolerance) return;
        // Advanced before the call, so a handler that inserts or removes points adjusts the new
        // value. With points at 0, 1 and 2 and m_distance 1.5, indices 0 and 1 are reported.
        const int index = m_nextPoint++;
        PointReached.Invoke(*this, index);
        if (resets != m_resets) return;
    }
    if (m_endReported) return;
    // Set first, because a handler that adds a point clears it again and the new end must be
    // reported too.
    m_endReported = true;
    EndReached.Invoke(*this);
}

}  // namespace varno::engine
