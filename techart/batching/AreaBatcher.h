#pragma once
// AreaBatcher: merges the static decoration of a level area into a few meshes. A box around
// the area (`center` offset from the batching root, `boundingBox` in size) is cut into
// `segmentCounts` cells; in every cell, the pieces (mesh filters under `batchingRoot`)
// whose position lies inside it are combined into one mesh per material - more where a
// mesh would pass the vertex limit - under `patchesRoot`, and the pieces are switched off.
// Dispose undoes it all.
//
// A piece on the border of two cells belongs to the cell on its higher side (the last
// cell of a row keeps its far border), so no piece is combined twice.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "techart/batching/BatchSettings.h"
#include "techart/batching/PatchBatcher.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varno::engine {
class MeshFilter;
}

namespace varno::techart {

// What a batch made, for tools and logs.
struct BatchReport {
    int cells = 0;
    int cellsWithPieces = 0;
    int pieces = 0;   // pieces switched off
    int patches = 0;  // combined objects made
    int vertices = 0;
    std::string ToString() const;
};

class AreaBatcher final : public engine::Behaviour {
public:
    engine::Vector3 center{0.0f};
    engine::Vector3 boundingBox{10.0f};
    glm::ivec3 segmentCounts{1, 1, 1};
    BatchSettings settings;
    engine::Ref<engine::Transform> batchingRoot;
    engine::Ref<engine::Transform> patchesRoot;

    // After a value was changed (not while playing): unusable counts become 1, the roots get
    // their defaults (this object; a new "PatchesRoot" child) and the cells are made again.
    void OnValidate();
    // Cuts the box into cells and sorts the pieces into them.
    void Init();
    // Undoes an earlier batch, then batches every cell afresh.
    void Batch();
    // The same, with `placed` meshes joining the pieces under the batching root (each in
    // the cell that holds its position, after that cell's objects). They are used only
    // while this runs; a later Batch or Dispose does not bring them back.
    void Batch(std::span<const PlacedMesh> placed);
    // Destroys the combined objects and switches the pieces back on.
    void Dispose();
    // The same without knowing what was made: everything under patchesRoot goes, and every
    // mesh filter's object under the batching root is switched on.
    void ManualDispose();

    const std::vector<engine::Ref<engine::MeshFilter>>& Patches() const { return patchesFilters; }
    bool Batched() const { return !patchesFilters.empty(); }
    const std::vector<PatchBatcher>& Cells() const { return patches; }
    BatchReport Report() const;

    // The cell boxes Init makes, in cell-number order (x fastest, then y, then z).
    std::vector<engine::Bounds> CellBounds() const;

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

private:
    engine::Transform& BatchingRoot() const;
    bool InPatches(const engine::Transform& t) const;
    // The cell that holds the point, or none; a point on a border goes to the higher side.
    PatchBatcher* CellHolding(const engine::Vector3& p);

    std::vector<engine::Ref<engine::MeshFilter>> patchesFilters;
    std::vector<PatchBatcher> patches;
};

}  // namespace varno::techart
