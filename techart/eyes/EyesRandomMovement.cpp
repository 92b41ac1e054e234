#include "techart/eyes/EyesRandomMovement.h"

#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "techart/eyes/EyesHandler.h"

#include <cmath>

namespace varno::techart {
namespace {

// How fast the focus catches up with its target during a glance (share per second).
constexpr float kChangeSpeed = 10.0f;

}  // namespace

bool EyesRandomMovement::LookingAround() const {
    const auto* routines = engine::Engine::Current().TryGet<engine::Routines>();
    return routines && routines->IsRunning(routine);
}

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

engine::Routine EyesRandomMovement::LookAround() {
    changeDuration = Settings().MovementDuration();
    if (const EyesHandler* eyes = handler.Get()) {
        currFocusPos = eyes->FocusPos();
        originalDistance = eyes->FocusDistance();
    }
    engine::Vector3 target;
    Angles angles = NewTarget(target);
    co_await Change(currFocusPos, target, changeDuration);
    for (;;) {
        if (engine::Random::Value() < chanceForChange) {
            angles = NewTarget(target);
            co_await Change(currFocusPos, target, changeDuration);
        }
        co_await Idle(angles);
    }
}

engine::Routine EyesRandomMovement::Change(engine::Vector3 from, engine::Vector3 to, float duration) {
    currMovementSpeed = kChangeSpeed;
    co_await DoProgress(duration, [this, from, to](float t) {
        targetFocusPos = from + (to - from) * engine::Clamp01(Settings().EvaluateMovement(t));
    });
}

engine::Routine EyesRandomMovement::Idle(Angles angles) {
    currMovementSpeed = idleMovementSpeed;
    const float duration = idleDuration;
    // A spell of no length still waits a frame, so the loop never spins within one frame.
    if (!(duration > 0.0f)) {
        co_await engine::NextFrame{};
        co_return;
    }
    co_await DoProgress(duration, [this, angles](float t) {
        const float s = static_cast<float>(engine::Time::RealtimeSinceStartup());
        const float n = engine::PerlinNoise((t + s) * idleMovementSpeed, (s - t) * idleMovementSpeed);
        const float wander = (2.0f * n - 1.0f) * innerConeAngle;
        targetFocusPos = PointAt(angles.a + wander, angles.b + wander);
    });
}

}  // namespace varno::techart
