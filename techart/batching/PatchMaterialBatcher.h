#pragma once
// PatchMaterialBatcher: the combined objects of one material in one cell. Pieces are added
// in order to the current combined mesh; when one does not fit, the next combined object
// is started and the piece goes there. Batched pieces are switched off.
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "techart/batching/BatchSettings.h"
#include "techart/geometry/SimpleMesh.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varno::engine {
class GameObject;
class MeshFilter;
class Transform;
}  // namespace varno::engine

namespace varno::techart {

class PatchMaterialBatcher {
public:
    PatchMaterialBatcher(engine::Transform* parent, std::shared_ptr<engine::Material> material);

    // Objects named "patch-<postfix>-<material>-<index>", placed at the world point `pivot`.
    void Batch(const BatchSettings& settings, const std::vector<MeshFilterData>& pieces, const engine::Vector3& pivot,
               const std::string& postfix);
    // Destroys the combined objects and switches the pieces back on.
    void Dispose();

    const std::vector<engine::Ref<engine::MeshFilter>>& Filters() const { return filters; }
    // Pieces combined: objects switched off and placed meshes.
    int BatchedPieces() const { return batchedCount; }

private:
    // `room`: the vertices and triangle indices the new combined mesh is expected to take.
    void StartPatch(const engine::Vector3& pivot, const std::string& postfix, std::pair<int, int> room);

    std::vector<engine::Ref<engine::MeshFilter>> filters;
    std::vector<SimpleMesh> simpleMeshes;  // the current Batch's, until they go to their filters
    std::vector<engine::Ref<engine::GameObject>> batched;  // the pieces switched off
    int batchedCount = 0;
    engine::Ref<engine::Transform> parent;
    std::shared_ptr<engine::Material> material;
};

}  // namespace varno::techart
