#pragma once
// ShadowPass: a camera's shadows - the casters among its renderers drawn into the shadow map
// as the main directional light sees them, over the view up to the shadow distance.
#include "engine/gl/GlProgram.h"
#include "engine/gl/ShadowMap.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

#include <vector>

namespace varno::engine {
class MeshRenderer;
struct RenderFrame;
}  // namespace varno::engine

namespace varno::engine::gl {

struct LightSetup;

class ShadowPass {
public:
    // Needs a current context.
    explicit ShadowPass(int mapSize);

    // Draws the frame's casters, leaving the shadow map's framebuffer bound; false (nothing
    // drawn) when the frame casts no shadows: no main light or one without shadows, a camera
    // that renders none, a zero distance, no casters. `lightViewProjection` is set when it
    // draws; `drawCalls` counts the meshes drawn.
    bool Render(const RenderFrame& frame, const LightSetup& light, Matrix4& lightViewProjection, int& drawCalls);

    const ShadowMap& map() const { return m_map; }

private:
    ShadowMap m_map;
    GlProgram m_depth;
    std::vector<MeshRenderer*> m_casters;  // this frame's, kept so that frames allocate nothing
    std::vector<Bounds> m_casterBounds;
};

}  // namespace varno::engine::gl
