#pragma once
// The pieces of candy scenery, each a few primitive shapes under one object standing on
// the ground at its origin.
#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace varno::engine {
class GameObject;
class Transform;
}  // namespace varno::engine

namespace zaffle::scenery {

namespace engine = varno::engine;

engine::GameObject* Lollipop(engine::Transform& parent, engine::SeededRandom& random);
engine::GameObject* Gumdrop(engine::Transform& parent, engine::SeededRandom& random);
engine::GameObject* CandyCane(engine::Transform& parent, engine::SeededRandom& random);
engine::GameObject* FlossTree(engine::Transform& parent, engine::SeededRandom& random);
engine::GameObject* Hill(engine::Transform& parent, engine::SeededRandom& random);

// One of the side pieces above, chosen at random.
engine::GameObject* AnyPiece(engine::Transform& parent, engine::SeededRandom& random);

}  // namespace zaffle::scenery
