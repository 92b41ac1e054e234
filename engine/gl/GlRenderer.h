#pragma once
// GlRenderer: the OpenGL 3.3 backend of IRenderer, for the desktop window.
//
// Per frame (RenderSystem order): BeginFrame clears the frame; each Render call draws one
// camera into the screen or its render texture - a shadow map from the main directional
// light first (covering the view up to the shadow distance), then clearing as the camera
// says, opaque meshes, transparent ones back to front, particles as soft camera-facing
// quads, and the canvases that camera draws (ScreenSpaceCamera); EndFrame draws the
// overlay canvases, resolves the multisampled image (4x where that is cheap, see
// GlRendererOptions) and copies it to the window's back buffer. The screen image is drawn
// at engine::Screen's size (the window keeps that at its drawable size) and scaled to the
// present size when they differ.
//
// Materials and their shaders: see ShaderLibrary.h (which program draws a material),
// MaterialBinding.h (how its values reach the program) and GlShaderSources.h (the uniforms
// every mesh program receives). A material whose colour alpha is below one is blended.
// Shaders from content arrive through the asset store (ShaderAssets.h): the renderer asks
// for every Shader of the catalogue when it is made, and they serve from the next frame on.
//
// Render passes (engine/render/ScriptableRenderPass.h) run at their events inside Render:
// before anything, after clearing, after opaque meshes, before transparent ones, after
// transparent meshes and particles, and after the camera's canvases. Their blits draw a
// full-screen triangle into the destination's framebuffer: plain copies, or through a
// material whose shader is a blit shader, which samples the source as "_MainTex" at v_uv and
// gets every other material value (textures such as "_PrevTex" included) and global value
// by uniform name. A blit whose shader is missing copies plainly (reported once).
// Profiling sections become OpenGL debug groups where the driver has them.
//
// A frame that draws what the last one drew allocates nothing: every list the renderer
// fills per frame is kept and refilled.
//
// A ScreenSpaceCamera canvas whose camera drew nothing in a frame is drawn with the
// overlay canvases, so the UI never vanishes while its camera waits for a stack.
//
// Needs a current OpenGL 3.3 core context with GLEW loaded for its whole life.
#include "engine/gl/DrawList.h"
#include "engine/gl/MeshPass.h"
#include "engine/math/Math.h"
#include "engine/render/IRenderer.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {
class Camera;
class Canvas;
class Engine;
}  // namespace varno::engine

namespace varno::engine::gl {

class FontLibrary;
class GlTextures;
class ParticlePass;
class ScreenTargets;
class ShaderLibrary;
class ShadowPass;
class UiRenderer;

struct GlRendererOptions {
    // Samples per pixel, lowered to what the driver offers; 1 turns multisampling off.
    // -1 chooses: 4 on a GPU, 1 on a software rasteriser (llvmpipe), where it would
    // cost more than the rest of the frame.
    int msaaSamples = -1;
    // Texels along each side of the shadow map; -1 chooses 2048 on a GPU and 1024 on a
    // software rasteriser.
    int shadowMapSize = -1;
};

struct GlFrameStats {
    int cameras = 0;
    int drawCalls = 0;       // mesh draws, shadow casters included
    int meshesCulled = 0;    // outside a camera's view
    int particles = 0;
    int uiBatches = 0;
    int blits = 0;           // render-pass blits
};

class GlRenderer final : public IRenderer {
public:
    explicit GlRenderer(Engine& engine, GlRendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(std::int64_t frameCount) override;
    void Render(const RenderFrame& frame) override;
    void EndFrame() override;
    // The screen: the last finished frame at Screen size. A render texture: read from the
    // GPU into its CPU copy, which is returned.
    std::vector<std::uint8_t> ReadPixels(RenderTexture* target) override;
    void Blit(RenderTexture* source, RenderTexture* dest, const Material* material, int pass,
              const RenderFrame& frame) override;
    void ClearTarget(RenderTexture* target, const Color& color) override;
    void BeginSample(std::string_view name) override;
    void EndSample(std::string_view name) override;

    // A blit shader by name from its fragment stage; throws std::runtime_error when it does
    // not build.
    void RegisterBlitShader(const std::string& name, const std::string& fragmentSource);
    // The profiling sections begun in the last finished frame, in order.
    std::span<const std::string> lastFrameSections() const { return {m_lastSections.data(), m_lastSectionCount}; }

    // A material shader by name; throws std::runtime_error when the sources do not build.
    void RegisterShader(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    bool HasShader(const std::string& name) const;

    // The window's drawable size the frame is copied to; 0 x 0 follows the screen.
    void SetPresentSize(int width, int height);
    int samples() const;
    const GlFrameStats& lastFrameStats() const { return m_lastStats; }

private:
    void EnsureScreenTargets();
    void BindTarget(const RenderFrame& frame);
    // Runs the frame's passes up to `reached`; true when they drew, and the camera's
    // target and state were bound again.
    bool CopyPlainly(RenderTexture& source, RenderTexture& dest);
    bool RunPasses(const RenderFrame& frame, RenderPassEvent reached);
    void DrawCanvases(bool overlay, const Camera* camera, const Vector2& framebufferSize);

    Engine& m_engine;
    std::uint64_t m_context = 0;
    std::unique_ptr<GlTextures> m_textures;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<UiRenderer> m_ui;
    std::shared_ptr<ShaderLibrary> m_shaders;  // shared with the loads of content's shaders
    std::unique_ptr<ShadowPass> m_shadows;
    std::unique_ptr<ParticlePass> m_particles;
    std::unique_ptr<ScreenTargets> m_screen;
    DrawList m_draws;
    MeshPass m_meshes;
    GLuint m_blitVao = 0;
    int m_presentWidth = 0, m_presentHeight = 0;

    // This frame's, kept from frame to frame.
    std::vector<const Camera*> m_drawnCameras;
    std::vector<Canvas*> m_canvases, m_chosenCanvases, m_canvasOrder;
    std::vector<std::string> m_sections, m_lastSections;
    std::size_t m_sectionCount = 0, m_lastSectionCount = 0;

    std::int64_t m_frame = 0;
    GlFrameStats m_stats, m_lastStats;
};

}  // namespace varno::engine::gl
