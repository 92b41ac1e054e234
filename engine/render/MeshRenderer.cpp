/*
 * Joins the object's MeshFilter, materials and transform into what a renderer needs, looking the
 * mesh up afresh on each call. Enabling and disabling enter and remove the component in the
 * RenderSystem.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace varno::engine {

MeshFilter* MeshRenderer::filter() const { return GetComponent<MeshFilter>(); }

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    MeshFilter* f = filter();
    return f ? f->sharedMesh() : nullptr;
}

std::shared_ptr<Material> MeshRenderer::MaterialForSubMesh(int subMesh) const {
    const auto& materials = sharedMaterials();
    if (materials.empty()) return nullptr;
    // With two materials, sub-mesh 5 gives min(5, 1) = 1 and -1 gives 0. The empty case must
    // return earlier, because size() - 1 would wrap around.
    std::size_t index = std::min(static_cast<std::size_t>(std::max(subMesh, 0)), materials.size() - 1);
    return materials[index];
}

Bounds MeshRenderer::localBounds() const {
    std::shared_ptr<Mesh> m = mesh();
    return m ? m->bounds() : Bounds();
}

Bounds MeshRenderer::bounds() const {
    std::shared_ptr<Mesh> m = mesh();
    if (!m) return Bounds(transform().position(), Vector3(0.0f));
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    RenderSystem::Of(*this).Add(*this);
    m_registered = true;
}

void MeshRenderer::OnDisable() {
    // Without a matching OnEnable there is nothing to remove.
    if (!m_registered) return;
    // The render system may already be gone while the engine tears the world down.
    if (RenderSystem* system = RenderSystem::TryOf(*this)) system->Remove(*this);
    m_registered = false;
}

}  // namespace varno::engine
