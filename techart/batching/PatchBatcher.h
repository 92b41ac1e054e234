#pragma once
// PatchBatcher: one cell of an area - the pieces whose position lies in its box, grouped by
// material (in the order the materials were met), and the combined objects made for them
// under the cell's own object.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "techart/batching/BatchSettings.h"
#include "techart/batching/PatchMaterialBatcher.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varno::engine {
class MeshRenderer;
class Transform;
}  // namespace varno::engine

namespace varno::techart {

class PatchBatcher {
public:
    // Makes the cell's object, named `name`, under `patchesRoot`.
    PatchBatcher(std::string name, const engine::Bounds& bounds, engine::Transform* patchesRoot);

    const std::string& Name() const { return name; }
    const engine::Bounds& Bounds() const { return bounds; }
    engine::Transform* Transform() const { return transform.Get(); }

    // A piece of the cell: every sub-mesh with a material goes to that material's list; a
    // sub-mesh without one is reported and left out.
    void Add(engine::MeshRenderer& renderer);
    // A placed mesh of the cell, whole under its one material; it is only referred to, so
    // it must outlive the next Batch, after which ForgetPlaced lets go of it.
    void Add(const PlacedMesh& piece);
    void ForgetPlaced();
    void Batch(const BatchSettings& settings);
    void Dispose();

    int PieceCount() const { return static_cast<int>(renderers.size()) + placedCount; }
    int MaterialCount() const { return static_cast<int>(materialMapping.size()); }
    // The combined objects made, over every material.
    int PatchCount() const;
    const std::vector<PatchMaterialBatcher>& MaterialPatches() const { return materialPatches; }

private:
    std::string name;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<MeshFilterData>& PiecesOf(const std::shared_ptr<engine::Material>& material);

    int placedCount = 0;
    std::vector<std::pair<std::shared_ptr<engine::Material>, std::vector<MeshFilterData>>> materialMapping;
    std::vector<PatchMaterialBatcher> materialPatches;
    engine::Ref<engine::Transform> transform;
    engine::Bounds bounds;
};

}  // namespace varno::techart
