/*
 * Runs an object's appearance and its curved flight as two independent routines, each with a
 * running flag and a handle. ShowFlyAnimation fixes the control point and the finish up front, and
 * Flight then moves the object frame by frame and ends in Finish. Finish hands over the stored
 * callback, and OnDestroy uses the same way out when a callback is still waiting.
 */
#include "core/modules/coins/FlyItemToUI.h"

#include "core/modules/coins/FlyItemAnimatorKeys.h"
#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno {

namespace {
// Shorter appearances are played at once rather than at an endless speed.
constexpr float kMinAppearanceDuration = 1e-4f;
}  // namespace

FlyItemToUI::FlyItemToUI(const FlyItemToUI& other)
    : engine::Behaviour(other),
      m_StartPosition(other.m_StartPosition),
      m_OffsetPosition(other.m_OffsetPosition),
      m_FinishPosition(other.m_FinishPosition) {}

void FlyItemToUI::Awake() {
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
}

void FlyItemToUI::ShowAppearanceAnimation(float delay, float duration) {
    if (m_appearanceRunning) {
        StopRoutine(m_appearanceRoutine);
        m_appearanceRunning = false;
    }
    // The flag is raised before the start because the routine clears it itself. Should the routine
    // get past its wait inside StartRoutine, the check below keeps a spent handle from being
    // stored.
    m_appearanceRunning = true;
    engine::RoutineHandle handle = StartRoutine(Appearance(delay, duration));
    if (m_appearanceRunning) m_appearanceRoutine = handle;
}

engine::Routine FlyItemToUI::Appearance(float delay, float duration) {
    co_await engine::Seconds{delay};
    m_appearanceRunning = false;
    m_appearanceRoutine = {};
    if (!m_Animator) {
        engine::Log::Warning("FlyItemToUI '{}': no animator for the appearance", name());
        co_return;
    }
    const float clip = m_Animator->GetFloat(FlyItemAnimatorKeys::AppearanceAnimDuration());
    // Speed is clip length over wanted length: a clip of 1 second asked to last 0.5 plays at speed
    // 2. The lower bound keeps a zero duration from dividing by zero.
    m_Animator->SetFloat(FlyItemAnimatorKeys::AppearanceAnimSpeed(), clip / std::max(duration, kMinAppearanceDuration));
    m_Animator->SetTrigger(FlyItemAnimatorKeys::ShowItem());
}

void FlyItemToUI::ShowFlyAnimation(const engine::Transform& gameCamera, const engine::Vector3& finishPosition,
                                   const engine::Vector4& flyOffsetPositions, float delay, float duration,
                                   Finished onFinished) {
    if (m_flyRunning) {
        StopRoutine(m_flyRoutine);
        m_flyRunning = false;
    }
    OnPrevFinished = std::move(onFinished);

    const engine::Vector3 current = transform().position();
    const engine::Vector3 toFinish = finishPosition - current;
    // Normalizing a zero vector would give NaN. An object already at its finish gets a zero
    // direction instead, which also makes side zero.
    const engine::Vector3 dir = glm::length(toFinish) > 0.0f ? glm::normalize(toFinish) : engine::Vector3(0.0f);
    const engine::Vector3 fwd = glm::normalize(gameCamera.forward());
    const engine::Vector3 side = glm::cross(fwd, dir);

    const float r1 = engine::Random::Range(flyOffsetPositions.x, flyOffsetPositions.z);
    const float r2 = engine::Random::Range(flyOffsetPositions.y, flyOffsetPositions.w);
    // The rows of the frame matrix are side, dir and fwd, so each component of the offset is
    // one of them dotted with (r1, r2, 0).
    const engine::Vector3 r(r1, r2, 0.0f);
    // For example, fwd (0, 0, 1) and dir (1, 0, 0) give side (0, 1, 0); r1 = 1 and r2 = 0 then
    // give v = (0, 1, 0), a bow across the line of flight.
    const engine::Vector3 v(glm::dot(side, r), glm::dot(dir, r), glm::dot(fwd, r));

    m_StartPosition = current;
    m_OffsetPosition = current + toFinish * 0.5f + v;
    m_FinishPosition = finishPosition;

    m_flyRunning = true;
    engine::RoutineHandle handle = StartRoutine(Flight(delay, duration));
    if (m_flyRunning) m_flyRoutine = handle;
}

engine::Routine FlyItemToUI::Flight(float delay, float duration) {
    co_await engine::Seconds{delay};
    // Read after the wait, so an object moved meanwhile starts from its new place without a jump;
    // the control point still rests on the position at the time of the call.
    const engine::Vector3 first = transform().position();
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        // Leaving the loop before the division below means a zero duration lands on the first
        // frame and never divides by zero.
        if (t >= duration) break;
        transform().SetPosition(Bezier(first, m_OffsetPosition, m_FinishPosition, t / duration));
    }
    transform().SetPosition(m_FinishPosition);
    // Cleared before Finish, because the callback may start another flight on this item, and
    // clearing afterwards would wipe out that flight's state.
    m_flyRunning = false;
    m_flyRoutine = {};
    Finish();
}

void FlyItemToUI::Finish() {
    // Emptied before the call, so a callback that destroys the item does not get called again from
    // OnDestroy, and one that starts a new flight keeps the callback it has just set.
    Finished finished = std::move(OnPrevFinished);
    OnPrevFinished = nullptr;
    if (finished) finished(*this);
}

void FlyItemToUI::OnDestroy() {
    if (OnPrevFinished) Finish();
}

engine::Vector3 FlyItemToUI::Bezier(const engine::Vector3& p0, const engine::Vector3& control,
                                    const engine::Vector3& p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25: from (0, 0) to (4, 0) with control (2, 1) the
    // point is (2, 0.5), so the path bows half as far as the control point.
    return u * u * p0 + 2.0f * u * t * control + t * t * p2;
}

}  // namespace varno
