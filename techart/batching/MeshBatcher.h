#pragma once
// MeshBatcher: appends one sub-mesh of a piece to a combined mesh, carried from the
// piece's space into the combined object's space, with what the settings ask for.
#include "techart/batching/BatchSettings.h"
#include "techart/geometry/SimpleMesh.h"

namespace varno::engine {
class MeshFilter;
class Transform;
}  // namespace varno::engine

namespace varno::techart {

class MeshBatcher {
public:
    // Combined meshes index their vertices with 16 bits on the devices the game targets.
    static constexpr int kMaxVertices = 65000;

    // False, changing nothing, when the piece would take the combined mesh past
    // kMaxVertices (or the filter shows no mesh or has no such sub-mesh).
    static bool Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const engine::MeshFilter& filter,
                      int submeshIndex, const engine::Transform& parent);
    // The same for a mesh that stands where `piece` says.
    static bool Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const PlacedMesh& piece,
                      int submeshIndex, const engine::Transform& parent);
};

}  // namespace varno::techart
