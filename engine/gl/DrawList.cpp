#include "engine/gl/DrawList.h"

#include "engine/gl/Frustum.h"
#include "engine/gl/ShaderFeatures.h"
#include "engine/gl/ShaderLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace varno::engine::gl {

bool DrawList::IsTransparent(const Material& m) {
    return m.color().a < 0.999f || m.shader().find("Transparent") != std::string::npos;
}

int DrawList::Collect(const RenderFrame& frame, ShaderLibrary& shaders, const ShaderFeatures& camera) {
    m_opaque.clear();
    m_transparent.clear();
    int culled = 0;
    unsigned order = 0;
    const Frustum view(frame.projection * frame.view);
    for (MeshRenderer* r : frame.renderers) {
        const std::shared_ptr<Mesh> mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Bounds bounds = r->bounds();
        if (view.Excludes(bounds)) {
            ++culled;
            continue;
        }
        const float depth = -(frame.view * Vector4(bounds.center, 1.0f)).z;
        // Opaque surfaces go by their far side: a ground that spreads under everything else
        // comes after what stands on it, so its hidden part is never shaded. Small objects
        // keep the order of their centres.
        const float farSide = depth + glm::length(bounds.extents);
        ShaderFeatures features = camera;
        features.shadows = camera.shadows && r->receiveShadows();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            const Material* m = material ? material.get() : Material::Default().get();
            const MaterialTexture& texture = m->mainTexture();
            features.mainTexture = texture.texture || !texture.name.empty();
            const bool transparent = IsTransparent(*m);
            MeshDraw d{r, s, m, &shaders.ForMaterial(*m, features), transparent ? depth : farSide, order++};
            (transparent ? m_transparent : m_opaque).push_back(d);
        }
    }
    // std::sort with the arrival order as the last key: stable, and unlike std::stable_sort
    // it needs no buffer of its own.
    // Near to far across programs: a fragment hidden by what was drawn before it is never
    // shaded, and shading is what a software rasteriser spends its frame on; a program
    // switch costs a handful of uniforms.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    std::sort(m_transparent.begin(), m_transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    return culled;
}

}  // namespace varno::engine::gl
