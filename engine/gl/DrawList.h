#pragma once
// DrawList: what one camera draws of its meshes, and in which order. Sub-meshes outside the
// view are left out; opaque ones are sorted near to far, whatever their programs, by the far
// side of their bounds, so hidden fragments fail the depth test before they are
// shaded (what a software rasteriser spends its time on); blended ones strictly far to near
// by their centres. Each draw gets the program variant its material, renderer and camera
// need (ShaderFeatures.h). Ties keep the order
// the renderers came in. The lists are kept from frame to frame, so a frame allocates
// nothing once they have grown.
#include <vector>

namespace varno::engine {
class Material;
class MeshRenderer;
struct RenderFrame;
}  // namespace varno::engine

namespace varno::engine::gl {

struct MaterialProgram;
struct ShaderFeatures;
class ShaderLibrary;

struct MeshDraw {
    MeshRenderer* renderer = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    MaterialProgram* program = nullptr;
    float depth = 0.0f;      // distance along the view (opaque: to the bounds' far side)
    unsigned order = 0;      // place in the frame, for ties
};

class DrawList {
public:
    // Fills both lists from the frame's renderers; returns how many renderers lay outside
    // the view. `camera`: whether this camera drew a shadow map and has point lights.
    int Collect(const RenderFrame& frame, ShaderLibrary& shaders, const ShaderFeatures& camera);

    const std::vector<MeshDraw>& opaque() const { return m_opaque; }
    const std::vector<MeshDraw>& transparent() const { return m_transparent; }

    // Blended: a colour alpha below one, or a shader whose name says so.
    static bool IsTransparent(const Material& material);

private:
    std::vector<MeshDraw> m_opaque, m_transparent;
};

}  // namespace varno::engine::gl
