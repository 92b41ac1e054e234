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
        auto it = std::find_if(materialMapping.begin(), materialMapping.end(),
                               [&](const auto& entry) { return entry.first == material; });
        if (it == materialMapping.end()) it = materialMapping.insert(materialMapping.end(), {material, {}});
        it->second.push_back(MeshFilterData{filter, sub});
    }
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
    for (PatchMaterialBatcher& patch : materialPatches) patch.Dispose();
    materialPatches.clear();
    if (engine::Transform* t = transform.Get()) engine::Destroy(&t->gameObject());
}

int PatchBatcher::PatchCount() const {
    int count = 0;
    for (const PatchMaterialBatcher& patch : materialPatches) count += static_cast<int>(patch.Filters().size());
    return count;
}

}  // namespace varno::techart
