#pragma once
// RenderFrame: everything a renderer backend needs to draw one camera - the camera and
// where it draws, its matrices, the renderers, particle systems and lights it sees, and the
// pipeline's settings and global shader values. Made by the RenderSystem for each camera
// of each frame; the lists are valid only during the IRenderer::Render call.
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderPass.h"

#include <cstdint>
#include <span>

namespace varno::engine {

class Light;
class MeshRenderer;
class ParticleSystem;
class ShaderGlobals;
struct RenderSettings;

struct RenderFrame {
    std::int64_t frameCount = 0;
    Camera* camera = nullptr;
    // The base camera whose image this draws into: the camera itself unless it is an
    // overlay drawn from a stack.
    Camera* baseCamera = nullptr;
    int stackIndex = -1;  // the overlay's place in the base camera's stack; -1 for the base
    // The base camera's target (nullptr: the screen) and its pixel rect there.
    RenderTexture* target = nullptr;
    Rect pixelRect;

    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    // Overlays clear depth only, whatever their own setting, so the base image stays.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;

    std::span<MeshRenderer* const> renderers;   // enabled, on a layer the camera draws
    std::span<ParticleSystem* const> particleSystems;
    std::span<Light* const> lights;             // every enabled light
    const RenderSettings* settings = nullptr;
    const ShaderGlobals* globals = nullptr;

    // The camera's render passes, or none. A backend calls RunPasses at each event it
    // reaches (see ScriptableRenderPass.h) and restores its own drawing state afterwards,
    // since passes may draw elsewhere in between.
    RenderPassSchedule* passes = nullptr;
    void RunPasses(RenderPassEvent reached) const {
        if (passes) passes->RunUpTo(reached);
    }

    bool IsOverlay() const { return stackIndex >= 0; }
};

}  // namespace varno::engine
