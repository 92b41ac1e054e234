/*
 * Passes the handler and target on to the chosen movement, then starts or stops it.
 */
#include "techart/eyes/EyesMovementTest.h"

#include "engine/scene/Transform.h"
#include "techart/eyes/BaseEyesMovement.h"
#include "techart/eyes/EyesHandler.h"

namespace varno::techart {

void EyesMovementTest::StartMovement() {
    BaseEyesMovement* m = movement.Get();
    if (!m) return;
    m->Init(handler.Get());
    // The position is read once, so the movement does not follow a target that moves later.
    if (const engine::Transform* t = target.Get()) m->SetTarget(t->position());
    m->StartMovement();
}

void EyesMovementTest::StopMovement() {
    if (BaseEyesMovement* m = movement.Get()) m->StopMovement();
}

}  // namespace varno::techart
