/*
 * Moves currFocusPos to the target in a single routine, while the base class hands it to the
 * handler each frame.
 */
#include "techart/eyes/EyesStraightMovement.h"

#include "engine/runtime/Engine.h"
#include "techart/eyes/EyesHandler.h"

namespace varno::techart {

bool EyesStraightMovement::Glancing() const { return Running(movement); }

void EyesStraightMovement::OnStart() {
    StopRoutine(movement);
    movement = {};
    const EyesHandler* eyes = handler.Get();
    const engine::Vector3 from = eyes ? eyes->FocusPos() : currFocusPos;
    if (gameObject().activeInHierarchy()) movement = StartRoutine(Glance(from));
}

void EyesStraightMovement::OnStop() {
    // The focus stays where the glance had got to while the base blends the weight out.
    StopRoutine(movement);
    movement = {};
}

engine::Routine EyesStraightMovement::Glance(engine::Vector3 from) {
    co_await DoProgress(Settings().MovementDuration(), [this, from](float t) {
        // `from` is fixed but targetFocusPos is read anew on each call, so a target changed during
        // the glance is still reached.
        currFocusPos = from + (targetFocusPos - from) * engine::Clamp01(Settings().EvaluateMovement(t));
    });
    movement = {};
}

}  // namespace varno::techart
