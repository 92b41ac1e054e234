#pragma once
// The pieces of candy scenery, each a few primitive shapes standing on the ground at the
// piece's origin. A piece is only described (its shapes, relative to its foot): the scenery
// hands the shapes to the batcher directly, with no object for any of them.
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"

#include <memory>
#include <vector>

namespace zaffle::scenery {

namespace engine = varno::engine;

struct Shape {
    engine::PrimitiveType primitive = engine::PrimitiveType::Sphere;
    std::shared_ptr<engine::Material> material;
    engine::Vector3 position{0.0f};
    engine::Vector3 scale{1.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
using Shapes = std::vector<Shape>;

// Each replaces `out` with the shapes of one piece.
void Lollipop(engine::SeededRandom& random, Shapes& out);
void Gumdrop(engine::SeededRandom& random, Shapes& out);
void CandyCane(engine::SeededRandom& random, Shapes& out);
void FlossTree(engine::SeededRandom& random, Shapes& out);
void Hill(engine::SeededRandom& random, Shapes& out);

// One of the side pieces above, chosen at random.
void AnyPiece(engine::SeededRandom& random, Shapes& out);

}  // namespace zaffle::scenery
