#include "engine/physics/Physics.h"

#include "engine/time/Engine.h"

namespace varno::engine {

PhysicsWorld& Physics::World() { return Engine::Current().Get<PhysicsWorld>(); }

}  // namespace varno::engine
