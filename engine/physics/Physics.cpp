/*
 * Looks up the current engine's physics world afresh on each call.
 */
#include "engine/physics/Physics.h"

#include "engine/runtime/Engine.h"

namespace varno::engine {

PhysicsWorld& Physics::World() { return Engine::Current().Get<PhysicsWorld>(); }

}  // namespace varno::engine
