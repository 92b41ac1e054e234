#pragma once
// MeshPass: draws a camera's sorted meshes - each program given the camera, the lights and
// the shadow map when it is first used in a list, each mesh its model matrices and its
// material's values.
#include "engine/math/Math.h"

#include <vector>

namespace varno::engine {
struct RenderFrame;
}

namespace varno::engine::gl {

class GlTextures;
class ShadowMap;
struct LightSetup;
struct MaterialProgram;
struct MeshDraw;

// Texture unit of the shadow map, clear of the units materials take.
inline constexpr int kShadowUnit = 7;

struct CameraLighting {
    const LightSetup* light = nullptr;
    Matrix4 lightViewProjection{1.0f};
    bool shadows = false;  // the shadow map holds this frame's casters
};

class MeshPass {
public:
    explicit MeshPass(GlTextures& textures) : m_textures(textures) {}

    // Binds the shadow map and sets the depth state opaque meshes draw with.
    void BeginCamera(const RenderFrame& frame, const CameraLighting& lighting, const ShadowMap& shadowMap);
    // Returns the draw calls made. Blended lists draw without writing depth.
    int Draw(const std::vector<MeshDraw>& draws, bool blended);

private:
    void UseProgram(const MaterialProgram& program);

    GlTextures& m_textures;
    const RenderFrame* m_frame = nullptr;
    const CameraLighting* m_lighting = nullptr;
    const ShadowMap* m_shadowMap = nullptr;
    Vector3 m_cameraPosition{0.0f};
    Vector3 m_ambient{0.0f};
};

}  // namespace varno::engine::gl
