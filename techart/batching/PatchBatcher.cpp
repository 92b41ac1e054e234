/*
 * Gathers the sub-meshes of one cell into a list per material, then builds one
 * PatchMaterialBatcher from each list under the cell's own object. Both Add overloads fill the
 * lists and must run before Batch, which reads them without emptying them. ForgetPlaced follows
 * Batch, since placed meshes are held by bare pointer.
 */
#include "techart/batching/PatchBatcher.h"

#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

#include <algorithm>

namespace varno::techart {

PatchBatcher::PatchBatcher(std::string name, const engine::Bounds& bounds, engine::Transform* patchesRoot)
    : name(std::move(name)), bounds(bounds) {
    // The parameter hides the member and has been moved from, so the name must be read through
    // this->.
    auto* object = engine::GameObject::Create(this->name, patchesRoot);
    transform = &object->transform();
}

void PatchBatcher::Add(engine::MeshRenderer& renderer) {
    engine::MeshFilter* filter = renderer.filter();
    const auto mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) return;
    renderers.emplace_back(&renderer);
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        // As the renderer draws it: the last material also serves the sub-meshes past its list.
        const std::shared_ptr<engine::Material> material = renderer.MaterialForSubMesh(sub);
        if (!material) {
            engine::Log::Error("Batching: '{}' has no material for its sub-mesh {}", renderer.name(), sub);
            continue;
        }
        // A renderer's sub-meshes can land in different lists: materials A, B, B put sub-mesh 0
        // under A and 1 and 2 under B.
        PiecesOf(material).push_back(MeshFilterData{filter, sub});
    }
}

void PatchBatcher::Add(const PlacedMesh& piece) {
    if (!piece.Mesh) return;
    // Counted before the material check, so a piece without a material still adds one.
    ++placedCount;
    if (!piece.Material) {
        engine::Log::Error("Batching: the placed mesh '{}' has no material", piece.Mesh->name());
        return;
    }
    std::vector<MeshFilterData>& pieces = PiecesOf(piece.Material);
    // Stores the address of the caller's piece, which must stay alive and in place until
    // ForgetPlaced.
    for (int sub = 0; sub < piece.Mesh->subMeshCount(); ++sub) pieces.push_back(MeshFilterData{{}, sub, &piece});
}

void PatchBatcher::ForgetPlaced() {
    for (auto& [material, pieces] : materialMapping)
        std::erase_if(pieces, [](const MeshFilterData& data) { return data.Placed != nullptr; });
    // Runs after the pieces are removed, so a material used just by placed meshes loses its entry
    // too.
    std::erase_if(materialMapping, [](const auto& entry) { return entry.second.empty(); });
}

std::vector<MeshFilterData>& PatchBatcher::PiecesOf(const std::shared_ptr<engine::Material>& material) {
    // Compares pointers, so two materials with equal settings stay apart. New ones go at the end,
    // which keeps the order of first use.
    auto it = std::find_if(materialMapping.begin(), materialMapping.end(),
                           [&](const auto& entry) { return entry.first == material; });
    if (it == materialMapping.end()) it = materialMapping.insert(materialMapping.end(), {material, {}});
    return it->second;
}

void PatchBatcher::Batch(const BatchSettings& settings) {
    materialPatches.clear();
    materialPatches.reserve(materialMapping.size());
    for (const auto& [material, pieces] : materialMapping) {
        materialPatches.emplace_back(transform.Get(), material);
        materialPatches.back().Batch(settings, pieces, bounds.center, name);
    }
}

void PatchBatcher::Dispose() {
    // The patches were built under the cell's object, so they are disposed before it is destroyed.
    for (PatchMaterialBatcher& patch : materialPatches) patch.Dispose();
    materialPatches.clear();
    if (engine::Transform* t = transform.Get()) engine::Destroy(&t->gameObject());
}

int PatchBatcher::PatchCount() const {
    int count = 0;
    // One material can own several filters: two materials with 1 and 3 give 4.
    for (const PatchMaterialBatcher& patch : materialPatches) count += static_cast<int>(patch.Filters().size());
    return count;
}

}  // namespace varno::techart
