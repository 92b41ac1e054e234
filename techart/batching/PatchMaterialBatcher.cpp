/*
 * Builds combined meshes from pieces that share one material, opening a further object when the
 * current mesh refuses a piece. Batch has StartPatch create an object together with its still
 * growing SimpleMesh, fills that mesh through MeshBatcher, and at the end turns the gathered
 * meshes into engine meshes for the filters. Filters and switched-off objects are remembered
 * across calls, so one Dispose undoes several Batch calls.
 */
#include "techart/batching/PatchMaterialBatcher.h"

#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "techart/batching/MeshBatcher.h"

#include <fmt/format.h>

namespace varno::techart {

PatchMaterialBatcher::PatchMaterialBatcher(engine::Transform* parent, std::shared_ptr<engine::Material> material)
    : parent(parent), material(std::move(material)) {}

namespace {

// The pointer is borrowed from the piece and owns nothing. It is null when the filter is gone or
// has no mesh.
const engine::Mesh* MeshOf(const MeshFilterData& data) {
    if (data.Placed) return data.Placed->Mesh.get();
    const engine::MeshFilter* filter = data.Filter.Get();
    return filter ? filter->sharedMesh().get() : nullptr;
}

// How much the combined mesh begun at `from` will hold: the pieces that follow it up to the
// vertex limit. Only a hint for reserving: a piece that turns out not to fit just grows it.
std::pair<int, int> SizeOfRun(const std::vector<MeshFilterData>& pieces, std::size_t from) {
    int vertices = 0, indices = 0;
    for (std::size_t i = from; i < pieces.size(); ++i) {
        const engine::Mesh* mesh = MeshOf(pieces[i]);
        if (!mesh || pieces[i].SubmeshIndex < 0 || pieces[i].SubmeshIndex >= mesh->subMeshCount()) continue;
        // A mesh counts with its whole vertex list, even if one sub-mesh is taken. Were the limit
        // 100, pieces of 60, 30 and 20 vertices would give room for 90.
        if (vertices + mesh->vertexCount() > MeshBatcher::kMaxVertices) break;
        vertices += mesh->vertexCount();
        indices += static_cast<int>(mesh->GetTriangles(pieces[i].SubmeshIndex).size());
    }
    return {vertices, indices};
}

}  // namespace

// Adds one entry to filters and one to simpleMeshes, which keeps the two lists in step for the
// hand-over in Batch. The number in the name is the filter count before the addition, so it runs
// on over later Batch calls and restarts at 0 after Dispose.
void PatchMaterialBatcher::StartPatch(const engine::Vector3& pivot, const std::string& postfix,
                                      std::pair<int, int> room) {
    const std::string name = fmt::format("patch-{}-{}-{}", postfix, material->name(), filters.size());
    auto* object = engine::GameObject::Create(name, parent.Get());
    object->transform().SetPosition(pivot);
    auto& filter = object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    filters.emplace_back(&filter);
    simpleMeshes.emplace_back(name).Reserve(room.first, room.second);
}

void PatchMaterialBatcher::Batch(const BatchSettings& settings, const std::vector<MeshFilterData>& pieces,
                                 const engine::Vector3& pivot, const std::string& postfix) {
    // The combined meshes are gathered here and handed to their filters at the end; only
    // the filters hold them afterwards.
    simpleMeshes.clear();
    // Earlier calls may have left filters here. With two of them, first is 2 and simpleMeshes[0]
    // belongs to filters[2].
    const std::size_t first = filters.size();
    // Opened before the loop so that back() has an element to return; an empty list of pieces
    // therefore still makes one object.
    StartPatch(pivot, postfix, SizeOfRun(pieces, 0));
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const MeshFilterData& data = pieces[index];
        engine::MeshFilter* piece = data.Filter.Get();
        if (!piece && !data.Placed) continue;
        // Looks up back() when called, so the second attempt goes into the newly started patch.
        auto added = [&] {
            const engine::Transform& into = filters.back()->transform();
            return piece ? MeshBatcher::Batch(settings, simpleMeshes.back(), *piece, data.SubmeshIndex, into)
                         : MeshBatcher::Batch(settings, simpleMeshes.back(), *data.Placed, data.SubmeshIndex, into);
        };
        bool done = added();
        // A retry makes sense only if the current mesh already holds something; a piece refused by
        // an empty mesh would be refused by the next empty one too.
        if (!done && simpleMeshes.back().VCount() > 0) {
            StartPatch(pivot, postfix, SizeOfRun(pieces, index));
            done = added();
        }
        if (!done) {
            // Too big for any combined mesh (or nothing to draw): a piece stays as it is.
            const auto mesh = piece ? piece->sharedMesh() : data.Placed->Mesh;
            engine::Log::Warning("Batching: '{}' cannot be combined ({} vertices); it is left as it is",
                                 piece ? piece->name() : (mesh ? mesh->name() : std::string("a placed mesh")),
                                 mesh ? mesh->vertexCount() : 0);
            continue;
        }
        ++batchedCount;
        if (!piece) continue;
        // Done after the piece was added, so a refused piece stays visible. Placed meshes have no
        // object to switch off and are just counted.
        piece->gameObject().SetActive(false);
        batched.emplace_back(&piece->gameObject());
    }
    for (std::size_t i = 0; i < simpleMeshes.size(); ++i)
        if (engine::MeshFilter* filter = filters[first + i].Get())
            filter->SetSharedMesh(std::move(simpleMeshes[i]).ToMesh());
    simpleMeshes.clear();
}

// The parent and material are kept, so Batch can be called again afterwards. A second Dispose in a
// row finds empty lists and does nothing.
void PatchMaterialBatcher::Dispose() {
    for (auto& filter : filters)
        if (engine::MeshFilter* f = filter.Get()) engine::Destroy(&f->gameObject());
    for (auto& piece : batched)
        if (engine::GameObject* go = piece.Get()) go->SetActive(true);
    filters.clear();
    simpleMeshes.clear();
    batched.clear();
    batchedCount = 0;
}

}  // namespace varno::techart
