/*
 * Draws lists of meshes for one camera. BeginCamera stores the frame, lighting and shadow map and
 * sets the depth state, so it must come before Draw. Draw walks its list, hands the camera-wide
 * values to a program whenever the program changes, and sets the per-mesh values for each mesh. A
 * blended list switches on its own state and puts the opaque state back.
 */
#include "engine/gl/MeshPass.h"

#include "engine/gl/ColorSpace.h"
#include "engine/gl/DrawList.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/LightSetup.h"
#include "engine/gl/MaterialBinding.h"
#include "engine/gl/MaterialProgram.h"
#include "engine/gl/ShadowMap.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"

namespace varno::engine::gl {

// Keeps pointers, not copies: the frame, lighting and shadow map must stay alive until the
// camera's last Draw.
void MeshPass::BeginCamera(const RenderFrame& frame, const CameraLighting& lighting, const ShadowMap& shadowMap) {
    m_frame = &frame;
    m_lighting = &lighting;
    m_shadowMap = &shadowMap;
    // The view matrix maps world to camera, so the last column of its inverse is the camera's
    // world position.
    m_cameraPosition = Vector3(glm::inverse(frame.view)[3]);
    m_ambient = ToLinear(frame.settings ? frame.settings->ambientColor : RenderSettings{}.ambientColor);
    GlTextures::Bind(kShadowUnit, shadowMap.texture());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void MeshPass::UseProgram(const MaterialProgram& program) {
    const GlProgram& g = *program.program;
    const RenderFrame& frame = *m_frame;
    const LightSetup& light = *m_lighting->light;
    g.Use();
    g.Set("u_view", frame.view);
    g.Set("u_projection", frame.projection);
    g.Set("u_cameraPos", m_cameraPosition);
    g.Set("u_ambient", m_ambient);
    g.Set("u_hasLight", light.main ? 1 : 0);
    g.Set("u_lightDir", light.direction);
    g.Set("u_lightColor", light.color);
    g.Set("u_lightViewProj", m_lighting->lightViewProjection);
    // shadows may be true only when there is a main light, since the strength is read from it.
    g.Set("u_shadowStrength", m_lighting->shadows ? light.main->shadowStrength() : 0.0f);
    g.Set("u_shadowTexel", Vector2(1.0f / static_cast<float>(m_shadowMap->size())));
    g.Set("u_shadowMap", kShadowUnit);
    g.Set("u_pointCount", light.points);
    if (light.points > 0) {
        if (GLint l = g.Location("u_pointPosRange"); l >= 0) glUniform4fv(l, light.points, &light.posRange[0].x);
        if (GLint l = g.Location("u_pointColor"); l >= 0) glUniform4fv(l, light.points, &light.pointColor[0].x);
        if (GLint l = g.Location("u_spotDirCos"); l >= 0) glUniform4fv(l, light.points, &light.spotDirCos[0].x);
    }
}

int MeshPass::Draw(const std::vector<MeshDraw>& draws, bool blended) {
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha takes a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.5 +
        // 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    int calls = 0;
    // Starts null so the first mesh drawn from each list sends the camera values again; the
    // program may still hold those of another camera.
    const MaterialProgram* current = nullptr;
    for (const MeshDraw& d : draws) {
        GlMesh* mesh = GlMesh::Of(*d.renderer->mesh());
        if (!mesh) continue;
        if (d.program != current) UseProgram(*(current = d.program));
        const GlProgram& g = *d.program->program;
        const Matrix4& model = d.renderer->transform().localToWorldMatrix();
        g.Set("u_model", model);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a
        // model scale of (2, 1, 1) multiplies a normal's x by 0.5.
        g.Set("u_normalMatrix", glm::transpose(glm::inverse(model)));
        g.Set("u_receiveShadows", d.renderer->receiveShadows() ? 1 : 0);
        BindMaterial(*d.program, *d.material, m_frame->globals, 0, m_textures);
        mesh->Draw(d.subMesh);
        ++calls;
    }
    if (blended) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    return calls;
}

}  // namespace varno::engine::gl
