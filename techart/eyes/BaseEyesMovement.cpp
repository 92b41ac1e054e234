/*
 * Runs a movement along two paths that meet in the handler: a routine ramps the handler's weight,
 * while Update passes on currFocusPos for as long as `moving` is set. Init comes first, because
 * SetTarget and the weight blend both read the handler it stores. Subclasses start and stop their
 * own focus routines from the OnStart and OnStop hooks.
 */
#include "techart/eyes/BaseEyesMovement.h"

#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "techart/eyes/EyesHandler.h"

#include <algorithm>

namespace varno::techart {

const EyesMovementSettings& BaseEyesMovement::Settings() const {
    static const EyesMovementSettings defaults;
    return settings ? *settings : defaults;
}

bool BaseEyesMovement::Running(engine::RoutineHandle handle) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    const auto* routines = engine ? engine->TryGet<engine::Routines>() : nullptr;
    return routines && routines->IsRunning(handle);
}

void BaseEyesMovement::Init(EyesHandler* eyesHandler) {
    handler = eyesHandler;
    moving = false;
    weight = 0.0f;
}

void BaseEyesMovement::SetTarget(const engine::Vector3& target) {
    targetFocusPos = target;
    // The movement sets out from the handler's present focus; without a handler the old position
    // stays.
    if (const EyesHandler* eyes = handler.Get()) currFocusPos = eyes->FocusPos();
}

void BaseEyesMovement::StartMovement() {
    moving = true;
    LerpWeight(1.0f, nullptr);
    OnStart();
}

void BaseEyesMovement::StopMovement() {
    OnStop();
    // `moving` stays set until the blend ends, so the focus is still handed over while the eyes
    // are being released.
    LerpWeight(0.0f, [this] { moving = false; });
}

void BaseEyesMovement::Update() {
    if (moving) UpdateHandler();
}

void BaseEyesMovement::UpdateHandler() {
    if (EyesHandler* eyes = handler.Get()) eyes->SetFocusTarget(currFocusPos);
}

engine::Routine BaseEyesMovement::DoProgress(float duration, std::function<void(float)> onProgress) {
    // Nothing to wait for: the end state at once, rather than never.
    if (!(duration > 0.0f)) {
        onProgress(1.0f);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // With a duration of 0.5 and frames of 0.2 the calls receive 0.4, 0.8 and 1: the overshoot
        // to 1.2 is cut off.
        elapsed += engine::Time::DeltaTime();
        onProgress(std::min(1.0f, elapsed / duration));
        co_await engine::NextFrame{};
    }
}

void BaseEyesMovement::LerpWeight(float to, std::function<void()> done) {
    // This also drops the old blend's `done`, so a restart during a release is not switched off by
    // the earlier stop.
    StopRoutine(lerpingWeight);
    lerpingWeight = {};
    // The blend starts where the handler's weight is now: a movement started again while it
    // is being released (or after) blends on from there instead of jumping.
    const EyesHandler* eyes = handler.Get();
    const float from = eyes ? eyes->weight : weight;
    if (gameObject().activeInHierarchy()) lerpingWeight = StartRoutine(WeightBlend(from, to, std::move(done)));
}

engine::Routine BaseEyesMovement::WeightBlend(float from, float to, std::function<void()> done) {
    co_await DoProgress(Settings().StartDuration(), [this, from, to](float t) {
        // The curve runs from its start in both directions; from and to give the sense. Releasing
        // from 0.6, a curve value of 0.5 sets 0.3.
        weight = Settings().EvaluateStart(t);
        if (EyesHandler* eyes = handler.Get()) eyes->SetWeight(from + (to - from) * weight);
    });
    if (done) done();
    lerpingWeight = {};
}

}  // namespace varno::techart
