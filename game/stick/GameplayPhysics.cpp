/*
 * Turns off contacts between carried pieces and candy layers in one physics world.
 */
#include "game/stick/GameplayPhysics.h"

#include "engine/physics/PhysicsWorld.h"

namespace zaffle {

void ConfigureGameplayPhysics(engine::PhysicsWorld& world) {
    world.IgnoreLayerCollision(kCarriedPieceLayer, kCottonLayer, true);
}

}  // namespace zaffle
