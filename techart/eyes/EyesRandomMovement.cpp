#include "techart/eyes/EyesRandomMovement.h"

#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "techart/eyes/EyesHandler.h"

#include <algorithm>
#include <cmath>

namespace varno::techart {
namespace {

// How fast the focus catches up with its target during a glance (share per second).
constexpr float kChangeSpeed = 10.0f;

}  // namespace

bool EyesRandomMovement::LookingAround() const { return Running(routine); }

void EyesRandomMovement::OnStart() {
    StopRoutine(routine);
    routine = {};
    if (gameObject().activeInHierarchy()) routine = StartRoutine(LookAround());
}

void EyesRandomMovement::OnStop() {
    StopRoutine(routine);
    routine = {};
}

void EyesRandomMovement::UpdateHandler() {
    if (!LookingAround()) return;
    currFocusPos += (targetFocusPos - currFocusPos) * engine::Clamp01(currMovementSpeed * engine::Time::DeltaTime());
    BaseEyesMovement::UpdateHandler();
}

engine::Vector3 EyesRandomMovement::PointAt(float a, float b) const {
    const EyesHandler* eyes = handler.Get();
    const engine::Transform* head = eyes ? eyes->Transform() : nullptr;
    if (!head) return currFocusPos;
    const engine::Vector3 local = glm::normalize(engine::Vector3(std::tan(glm::radians(a)), std::tan(glm::radians(b)), 1.0f));
    return eyes->EyesPos() + head->TransformDirection(local) * originalDistance;
}

EyesRandomMovement::Angles EyesRandomMovement::NewTarget(engine::Vector3& target) const {
    const EyesHandler* eyes = handler.Get();
    const float c = eyes ? eyes->Constraint() : 0.0f;
    Angles angles{engine::Random::Range(-c, c), engine::Random::Range(-c, c)};
    target = PointAt(angles.a, angles.b);
    return angles;
}

// One routine for the whole life of the movement, its glances and idle spells written out
// in place rather than as nested routines and progress callbacks: eyes look about for as
// long as a character stands there, and a steady frame must not allocate.
engine::Routine EyesRandomMovement::LookAround() {
    changeDuration = Settings().MovementDuration();
    if (const EyesHandler* eyes = handler.Get()) {
        currFocusPos = eyes->FocusPos();
        originalDistance = eyes->FocusDistance();
    }
    Angles angles;
    // The start glances at once; from then on each round may glance, then rests.
    for (bool start = true;; start = false) {
        if (start || engine::Random::Value() < chanceForChange) {
            engine::Vector3 to;
            angles = NewTarget(to);
            // Change: the target sweeps from where the focus is to the new point.
            const engine::Vector3 from = currFocusPos;
            currMovementSpeed = kChangeSpeed;
            const float duration = changeDuration;
            if (!(duration > 0.0f)) targetFocusPos = to;
            for (float elapsed = 0.0f; elapsed < duration; co_await engine::NextFrame{}) {
                elapsed += engine::Time::DeltaTime();
                const float t = std::min(1.0f, elapsed / duration);
                targetFocusPos = from + (to - from) * engine::Clamp01(Settings().EvaluateMovement(t));
            }
        }
        if (start) continue;
        // Idle: a slow wander about the chosen point. A spell of no length still waits a
        // frame, so the loop never spins within one frame.
        currMovementSpeed = idleMovementSpeed;
        const float duration = idleDuration;
        if (!(duration > 0.0f)) co_await engine::NextFrame{};
        for (float elapsed = 0.0f; elapsed < duration; co_await engine::NextFrame{}) {
            elapsed += engine::Time::DeltaTime();
            const float t = std::min(1.0f, elapsed / duration);
            const float s = static_cast<float>(engine::Time::RealtimeSinceStartup());
            const float n = engine::PerlinNoise((t + s) * idleMovementSpeed, (s - t) * idleMovementSpeed);
            const float wander = (2.0f * n - 1.0f) * innerConeAngle;
            targetFocusPos = PointAt(angles.a + wander, angles.b + wander);
        }
    }
}

}  // namespace varno::techart
