#pragma once
// The candy's own shapes. A layer of cotton candy is not a ball: it is a ball of puffs, so
// its surface swells in soft lumps spread evenly round it. The mesh is made once and shared
// by every layer (a layer only scales and turns it).
#include "engine/render/Mesh.h"

#include <memory>

namespace zaffle {

namespace engine = varno::engine;

// A lumpy ball of diameter about 1 (the lumps reach a little beyond), with smooth normals.
std::shared_ptr<engine::Mesh> CottonPuffMesh();

}  // namespace zaffle
