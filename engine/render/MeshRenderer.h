#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with its materials (sub-mesh i
// with material i; the last material serves the sub-meshes beyond the list). It is listed
// with the RenderSystem while enabled, so renderers find it without searching the scenes.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace varno::engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) : Renderer(other) {}  // settings; not registered

    // The object's MeshFilter and its shared mesh, or nullptr.
    MeshFilter* filter() const;
    std::shared_ptr<Mesh> mesh() const;
    // The material for a sub-mesh, or nullptr when the renderer has none.
    std::shared_ptr<Material> MaterialForSubMesh(int subMesh) const;

    Bounds bounds() const override;
    Bounds localBounds() const override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_registered = false;
};

}  // namespace varno::engine
