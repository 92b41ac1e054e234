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
// Materials: "Standard" (and any unknown name) is the lit shader: base colour × main
// texture × vertex colour, wrapped lambert from the main directional light with soft
// filtered shadows, up to four point or spot lights, hemisphere ambient from
// RenderSettings, a little specular (_Glossiness) and rim, _EmissionColor. Names starting
// with "Unlit", "Sprites" or "UI" draw unlit. A material whose colour alpha is below one is
// blended. Other names are programs registered with RegisterShader, or read on first use
// from content/shaders/<name>.frag (and <name>.vert, else the standard vertex stage); a
// name with neither draws with "Standard". Such programs receive, by uniform name, every
// material value and otherwise every global shader value (see GlShaderSources.h).
//
// Render passes (engine/render/ScriptableRenderPass.h) run at their events inside Render:
// before anything, after clearing, after opaque meshes, before transparent ones, after
// transparent meshes and particles, and after the camera's canvases. Their blits draw a
// full-screen triangle into the destination's framebuffer: plain copies, or through a
// material whose shader is a blit shader - registered with RegisterBlitShader or read
// from content/shaders/<name>.frag - that samples the source as "_MainTex" at v_uv and
// gets every other material value (textures such as "_PrevTex" included) and global value
// by uniform name. A blit whose shader is missing copies plainly (reported once).
// Profiling sections become OpenGL debug groups where the driver has them.
//
// A ScreenSpaceCamera canvas whose camera drew nothing in a frame is drawn with the
// overlay canvases, so the UI never vanishes while its camera waits for a stack.
//
// Needs a current OpenGL 3.3 core context with GLEW loaded for its whole life.
#include "engine/math/Math.h"
#include "engine/render/IRenderer.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace varno::engine {
class Camera;
class Engine;
class Material;
class MeshRenderer;
class ShaderGlobals;
}  // namespace varno::engine

namespace varno::engine::gl {

class FontLibrary;
class GlProgram;
class GlTextures;
class ShadowMap;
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
    void BeginSample(std::string_view name) override;
    void EndSample(std::string_view name) override;

    // A blit shader by name from its fragment stage (see above); throws std::runtime_error
    // when it does not build.
    void RegisterBlitShader(const std::string& name, const std::string& fragmentSource);
    // The profiling sections begun in the last finished frame, in order.
    const std::vector<std::string>& lastFrameSections() const { return m_lastSections; }

    // A material shader by name; throws std::runtime_error when the sources do not build.
    void RegisterShader(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    bool HasShader(const std::string& name) const { return m_custom.contains(name); }

    // The window's drawable size the frame is copied to; 0 x 0 follows the screen.
    void SetPresentSize(int width, int height);
    int samples() const { return m_samples; }
    const GlFrameStats& lastFrameStats() const { return m_lastStats; }

private:
    struct MaterialUniform {
        std::string name;
        GLint location;
        GLenum type;
        int globalId;
    };
    struct Program {
        std::unique_ptr<GlProgram> program;
        std::vector<MaterialUniform> materialUniforms;
        bool lit = false;
    };
    struct Draw {
        MeshRenderer* renderer;
        int subMesh;
        const Material* material;
        Program* program;
        float depth;  // distance along the view, for sorting
    };
    struct LightSetup;

    Program MakeProgram(const std::string& name, const std::string& vs, const std::string& fs, bool lit);
    Program& ProgramFor(const Material& material);
    bool LoadShaderFiles(const std::string& name);
    void EnsureScreenTargets();
    void BindTarget(const RenderFrame& frame);
    // Runs the frame's passes up to `reached`; true when they drew, and the camera's
    // target and state were bound again.
    bool RunPasses(const RenderFrame& frame, RenderPassEvent reached);
    Program* BlitProgramFor(const Material& material);
    void DestroyScreenTargets();
    bool RenderShadows(const RenderFrame& frame, const LightSetup& light, Matrix4& lightViewProj);
    void DrawMeshes(const RenderFrame& frame, const LightSetup& light, const Matrix4& lightViewProj, bool shadows);
    void DrawOne(const Draw& draw, const RenderFrame& frame);
    void BindMaterial(Program& program, const Material& material, const ShaderGlobals* globals, int firstUnit);
    void DrawParticles(const RenderFrame& frame);
    void DrawCanvases(bool overlay, const Camera* camera, const Vector2& framebufferSize);

    Engine& m_engine;
    GlRendererOptions m_options;
    std::uint64_t m_context = 0;
    std::unique_ptr<GlTextures> m_textures;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<UiRenderer> m_ui;
    std::unique_ptr<ShadowMap> m_shadowMap;
    Program m_lit, m_unlit;
    std::unique_ptr<GlProgram> m_depth, m_particle;
    std::unordered_map<std::string, Program> m_custom;
    std::unordered_set<std::string> m_missingShaders;  // names with no usable files
    Program m_blitCopy;
    std::unordered_map<std::string, Program> m_blitPrograms;
    std::unordered_set<std::string> m_missingBlitShaders;
    GLuint m_blitVao = 0;
    std::vector<const Camera*> m_drawnCameras;  // this frame
    std::vector<std::string> m_sections, m_lastSections;

    int m_samples = 1;
    int m_width = 0, m_height = 0;  // of the screen targets
    GLuint m_msaaFramebuffer = 0, m_msaaColor = 0, m_msaaDepth = 0;
    GLuint m_resolveFramebuffer = 0, m_resolveColor = 0;
    bool m_hasFrame = false;
    int m_presentWidth = 0, m_presentHeight = 0;

    GLuint m_particleVao = 0, m_particleVbo = 0, m_particleEbo = 0;
    std::size_t m_particleCapacity = 0;
    std::vector<float> m_particleVertices;

    std::vector<Draw> m_opaque, m_transparent;
    std::int64_t m_frame = 0;
    GlFrameStats m_stats, m_lastStats;
};

}  // namespace varno::engine::gl
