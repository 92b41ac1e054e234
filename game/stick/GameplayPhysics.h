#pragma once
// The physics layers of the run and which of them meet. The candy's layers and the pieces
// it carries ride on one rigid body, so carried pieces (layer 7) must not touch the candy
// (layer 8) or every new layer would pick them up again; carried and falling pieces still
// meet the platforms' fillings, where a falling piece comes to rest.
namespace varno::engine {
class PhysicsWorld;
}

namespace zaffle {

namespace engine = varno::engine;

inline constexpr int kCarriedPieceLayer = 7;
inline constexpr int kCottonLayer = 8;

void ConfigureGameplayPhysics(engine::PhysicsWorld& world);

}  // namespace zaffle
