/*
 * Draws the depth of a frame's shadow casters from the main light. Render first rules out frames
 * without shadows, then gathers casters, has the map fit its matrix around the visible slice, and
 * draws what falls inside. m_casters and m_casterBounds are refilled on each such call and share
 * one index.
 */
#include "engine/gl/ShadowPass.h"

#include "engine/gl/Frustum.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/LightSetup.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>

namespace varno::engine::gl {

ShadowPass::ShadowPass(int mapSize)
    : m_map(mapSize), m_depth("ShadowCaster", shaders::kDepthVertex, shaders::kDepthFragment) {}

bool ShadowPass::Render(const RenderFrame& frame, const LightSetup& light, Matrix4& lightViewProjection,
                        int& drawCalls) {
    if (!light.main || light.main->shadows() == LightShadows::None || light.main->shadowStrength() <= 0.0f ||
        !frame.camera || !frame.camera->renderShadows())
        return false;
    const float pipeline = frame.settings ? frame.settings->shadowDistance : 50.0f;
    const float distance = light.main->EffectiveShadowDistance(pipeline);
    if (distance <= 0.0f) return false;
    const Camera& camera = *frame.camera;
    const float nearZ = camera.nearClipPlane();
    // The slice ends at the nearer of far plane and shadow distance, yet always past the near
    // plane: near 0.3, far 1000 and distance 50 give 50, while near 60 gives 60.01.
    const float farZ = std::max(nearZ + 0.01f, std::min(camera.farClipPlane(), distance));
    std::array<Vector3, 8> corners;
    int k = 0;
    for (float z : {nearZ, farZ})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint(Vector3(x, y, z));

    m_casters.clear();
    m_casterBounds.clear();
    for (MeshRenderer* r : frame.renderers) {
        if (!r->castShadows() || !r->mesh()) continue;
        m_casters.push_back(r);
        m_casterBounds.push_back(r->bounds());
    }
    // The last refusal; up to here neither the map nor lightViewProjection has been changed.
    if (m_casters.empty()) return false;
    lightViewProjection = m_map.Fit(corners, light.direction, m_casterBounds);

    m_map.BeginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // With culling off, a single-sided mesh casts a shadow whichever side faces the light. This
    // and the depth and blend settings stay in force after the pass; only the polygon offset is
    // switched off again.
    glDisable(GL_CULL_FACE);
    // Pushing depth back a little per slope keeps self-shadowing off lit faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_depth.Use();
    m_depth.Set("u_lightViewProj", lightViewProjection);
    const Frustum view(lightViewProjection);
    for (std::size_t i = 0; i < m_casters.size(); ++i) {
        // This tests the light's volume, not the camera's, since a caster out of sight can still
        // throw a shadow into view.
        if (view.Excludes(m_casterBounds[i])) continue;
        GlMesh* mesh = GlMesh::Of(*m_casters[i]->mesh());
        if (!mesh) continue;
        m_depth.Set("u_model", m_casters[i]->transform().localToWorldMatrix());
        // Submeshes share the one depth program whatever their materials; three of them add 3 to
        // drawCalls, which is never reset here.
        for (int s = 0; s < static_cast<int>(mesh->subMeshes.size()); ++s) {
            mesh->Draw(s);
            ++drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Also true when every caster was skipped: the map is then cleared but empty.
    return true;
}

}  // namespace varno::engine::gl
