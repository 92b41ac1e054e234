/*
 * Draws the cameras, render-pass blits and canvases of a frame into an off-screen image and then
 * presents it. BeginFrame resets the per-frame lists and clears that image, Render draws one
 * camera and runs passes between its stages, and EndFrame adds the remaining canvases and
 * presents, so the calls must come in that order. Cameras and blits share one GL state: a blit
 * changes framebuffer, depth and blending, and the renderer's own RunPasses notices it through the
 * blit counter and binds the camera's target again. The list of drawn cameras, filled by Render,
 * decides which canvases are left for EndFrame.
 */
#include "engine/gl/GlRenderer.h"

#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/LightSetup.h"
#include "engine/gl/MaterialBinding.h"
#include "engine/gl/ParticlePass.h"
#include "engine/gl/ScreenTargets.h"
#include "engine/gl/ShaderAssets.h"
#include "engine/gl/ShaderFeatures.h"
#include "engine/gl/ShaderLibrary.h"
#include "engine/gl/ShadowPass.h"
#include "engine/gl/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace varno::engine::gl {
namespace {

// Multisampling is nearly free on a GPU and triples the frame on a CPU rasteriser, which
// also pays for every shadow texel it clears.
bool SoftwareRasteriser() {
    // glGetString returns null when it fails, and building a std::string from null is undefined,
    // hence the check on the next line.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SwiftShader") != std::string::npos;
}

// A request of 0 or more is taken as given and then clamped: 0 becomes 1, and 8 on a driver
// offering 4 becomes 4. The inner max keeps the upper bound at 1 or above, since std::clamp is
// undefined when its bounds cross.
int SamplesFor(const GlRendererOptions& options, bool software) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = options.msaaSamples >= 0 ? options.msaaSamples : software ? 1 : 4;
    return std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
}

// Zero and negative sizes both mean "choose". An explicit size is held to 256..8192, so 100
// becomes 256 and 10000 becomes 8192.
int ShadowMapSizeFor(const GlRendererOptions& options, bool software) {
    const int size = options.shadowMapSize > 0 ? options.shadowMapSize : software ? 1024 : 2048;
    return std::clamp(size, 256, 8192);
}

}  // namespace

// Members are initialised in the order the class declares them: the context first, then
// m_textures, and m_meshes later because it is handed *m_textures. Moving those declarations would
// dereference an empty pointer. In the body, m_fonts has to exist before m_ui for the same reason.
GlRenderer::GlRenderer(Engine& engine, GlRendererOptions options)
    : m_engine(engine), m_context(BeginContext()), m_textures(std::make_unique<GlTextures>(&engine.Get<TextureLibrary>())), m_meshes(*m_textures) {
    const bool software = SoftwareRasteriser();
    m_fonts = std::make_unique<FontLibrary>();
    m_ui = std::make_unique<UiRenderer>(*m_textures, *m_fonts);
    m_shaders = std::make_shared<ShaderLibrary>();
    m_shadows = std::make_unique<ShadowPass>(ShadowMapSizeFor(options, software));
    m_particles = std::make_unique<ParticlePass>();
    m_screen = std::make_unique<ScreenTargets>(SamplesFor(options, software));
    // Stays without attributes. A core profile refuses to draw with no vertex array bound, even
    // when the vertices come from gl_VertexID alone.
    glGenVertexArrays(1, &m_blitVao);
    LoadCatalogShaders(engine.Get<AssetStore>(), m_shaders);
}

// The resets are written out because members are otherwise destroyed after this body, which would
// be after EndContext. m_ui goes before the fonts and textures it was built on.
GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &m_blitVao);
    m_screen.reset();
    m_particles.reset();
    m_shadows.reset();
    m_shaders.reset();
    m_ui.reset();
    m_fonts.reset();
    m_textures.reset();
    EndContext(m_context);
}

void GlRenderer::RegisterShader(const std::string& name, const std::string& vertexSource,
                                const std::string& fragmentSource) {
    m_shaders->RegisterShader(name, vertexSource, fragmentSource);
}

void GlRenderer::RegisterBlitShader(const std::string& name, const std::string& fragmentSource) {
    m_shaders->RegisterBlitShader(name, fragmentSource);
}

bool GlRenderer::HasShader(const std::string& name) const { return m_shaders->HasShader(name); }

int GlRenderer::samples() const { return m_screen->samples(); }

// Each axis follows the screen on its own when it is 0: after (1280, 0), EndFrame presents 1280
// wide at the screen's height. Negative sizes count as 0.
void GlRenderer::SetPresentSize(int width, int height) {
    m_presentWidth = std::max(0, width);
    m_presentHeight = std::max(0, height);
}

// Runs in both BeginFrame and Blit before they read m_screen's size or framebuffer, so a change of
// Screen size reaches either of them.
void GlRenderer::EnsureScreenTargets() {
    const ScreenInfo& screen = m_engine.Get<Screen>().info();
    m_screen->Ensure(screen.width, screen.height);
}

// --- frame ---

void GlRenderer::BeginFrame(std::int64_t frameCount) {
    m_frame = frameCount;
    m_stats = {};
    m_drawnCameras.clear();
    // The finished frame's names move to m_lastSections, and the older strings come back as
    // storage for BeginSample to overwrite. The counts, not the vector sizes, say how many names
    // are valid: after a frame of 5 sections, a vector reused for 3 still holds 5.
    std::swap(m_sections, m_lastSections);
    m_lastSectionCount = m_sectionCount;
    m_sectionCount = 0;
    EnsureScreenTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, m_screen->framebuffer());
    glViewport(0, 0, m_screen->width(), m_screen->height());
    // glClear obeys the scissor box and the write masks, so state left by the previous frame could
    // keep part of the image, or its depth, uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Render(const RenderFrame& frame) {
    ++m_stats.cameras;
    const LightSetup light = LightSetup::From(frame.lights);
    // DrawCanvases reads this list in EndFrame to tell which cameras have already drawn their
    // canvases.
    if (frame.camera) m_drawnCameras.push_back(frame.camera);
    // Calls the frame directly rather than the member RunPasses: no camera target is bound yet, so
    // there is nothing to restore after a blit.
    frame.RunPasses(RenderPassEvent::BeforeRendering);
    CameraLighting lighting{&light};
    // Has to come before BindTarget, which then sets the camera's framebuffer and viewport
    // whatever the shadow pass left bound.
    lighting.shadows = m_shadows->Render(frame, light, lighting.lightViewProjection, m_stats.drawCalls);

    // Where this camera draws.
    BindTarget(frame);
    const int vx = static_cast<int>(std::lround(frame.pixelRect.x));
    const int vy = static_cast<int>(std::lround(frame.pixelRect.y));
    // At least one pixel, also when rounding gives nothing: a width of 0.3 rounds to 0 and becomes
    // 1. A negative size would be a GL error. BindTarget rounds the same way, so scissor and
    // viewport agree.
    const int vw = std::max(1, static_cast<int>(std::lround(frame.pixelRect.width)));
    const int vh = std::max(1, static_cast<int>(std::lround(frame.pixelRect.height)));
    // The viewport does not limit glClear. Without the scissor, a camera covering half the target
    // would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    if (frame.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (frame.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    RunPasses(frame, RenderPassEvent::BeforeRenderingOpaques);

    // Settled before Collect, which receives the features together with the shader library, so a
    // camera without shadows or point lights can use programs built without that work.
    ShaderFeatures features;
    features.shadows = lighting.shadows;
    features.pointLights = light.points > 0;
    m_stats.meshesCulled += m_draws.Collect(frame, *m_shaders, features);
    // Hands over the camera's lighting and shadow map before either Draw below, opaque or
    // transparent.
    m_meshes.BeginCamera(frame, lighting, m_shadows->map());
    m_stats.drawCalls += m_meshes.Draw(m_draws.opaque(), false);
    RunPasses(frame, RenderPassEvent::AfterRenderingOpaques);
    RunPasses(frame, RenderPassEvent::BeforeRenderingTransparents);
    m_stats.drawCalls += m_meshes.Draw(m_draws.transparent(), true);
    m_stats.particles += m_particles->Draw(frame);
    RunPasses(frame, RenderPassEvent::AfterRenderingTransparents);
    if (frame.camera) DrawCanvases(false, frame.camera, Vector2(static_cast<float>(vw), static_cast<float>(vh)));
    RunPasses(frame, RenderPassEvent::AfterRendering);
}

// Setting `drawn` makes ReadPixels fetch this texture from the GPU instead of returning its CPU
// pixels. A frame without a target goes to the screen's framebuffer.
void GlRenderer::BindTarget(const RenderFrame& frame) {
    GLuint framebuffer = m_screen->framebuffer();
    if (frame.target) {
        GlRenderTarget& target = GlTextures::TargetOf(*frame.target);
        target.drawn = true;
        framebuffer = target.framebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(static_cast<int>(std::lround(frame.pixelRect.x)), static_cast<int>(std::lround(frame.pixelRect.y)),
               std::max(1, static_cast<int>(std::lround(frame.pixelRect.width))),
               std::max(1, static_cast<int>(std::lround(frame.pixelRect.height))));
}

bool GlRenderer::RunPasses(const RenderFrame& frame, RenderPassEvent reached) {
    if (!frame.passes) return false;
    // Blit and CopyPlainly raise this counter when they draw, so an unchanged value means the
    // state below still holds. ClearTarget needs no counting because it restores the framebuffer
    // itself.
    const int blits = m_stats.blits;
    frame.RunPasses(reached);
    if (m_stats.blits == blits) return false;
    // A pass drew elsewhere: the camera's target and drawing state come back.
    BindTarget(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A blit binds its source on unit 0 and material textures from unit 1 on, which may have
    // replaced the shadow map on its unit.
    GlTextures::Bind(kShadowUnit, m_shadows->map().texture());
    return true;
}

// Serves two callers: Render, with overlay false, for one camera's canvases, and EndFrame, with
// overlay true, for the rest. Take a canvas of camera A. Render of A draws it, Render of B skips
// it, and EndFrame leaves it out because A is in m_drawnCameras. Had A not drawn, byCamera would
// be false in EndFrame and the canvas would be drawn there.
void GlRenderer::DrawCanvases(bool overlay, const Camera* camera, const Vector2& framebufferSize) {
    m_engine.Get<CanvasRegistry>().Canvases(m_canvases);
    m_chosenCanvases.clear();
    for (Canvas* c : m_canvases) {
        bool byCamera = false;
        if (c->renderMode() == RenderMode::ScreenSpaceCamera) {
            // A nested canvas takes its root's camera. A null camera gives a null cast, so such a
            // canvas falls to the overlay round.
            auto* cam = dynamic_cast<Camera*>(c->rootCanvas() ? c->rootCanvas()->worldCamera() : c->worldCamera());
            // A canvas whose camera drew nothing this frame (off, or an overlay on no
            // stack) is drawn over the screen instead of vanishing.
            byCamera = cam && cam->isActiveAndEnabled() &&
                       (!overlay || std::find(m_drawnCameras.begin(), m_drawnCameras.end(), cam) != m_drawnCameras.end());
            if (byCamera && !overlay && cam != camera) continue;
        }
        if (overlay ? !byCamera : byCamera) m_chosenCanvases.push_back(c);
    }
    if (m_chosenCanvases.empty()) return;
    UiRenderer::DrawOrder(m_chosenCanvases, m_canvasOrder);
    const ScreenInfo& screen = m_engine.Get<Screen>().info();
    m_ui->Draw(m_canvasOrder, screen.size(), framebufferSize, m_frame);
    m_stats.uiBatches += m_ui->lastBatchCount();
}

void GlRenderer::EndFrame() {
    // The last camera or pass may have left a render texture bound.
    glBindFramebuffer(GL_FRAMEBUFFER, m_screen->framebuffer());
    glViewport(0, 0, m_screen->width(), m_screen->height());
    DrawCanvases(true, nullptr, Vector2(static_cast<float>(m_screen->width()), static_cast<float>(m_screen->height())));
    m_screen->Present(m_presentWidth > 0 ? m_presentWidth : m_screen->width(),
                      m_presentHeight > 0 ? m_presentHeight : m_screen->height());
    // Trims on frames 0, 120, 240 and so on, not on each frame.
    if (m_frame % 120 == 0) m_fonts->Trim(m_frame);
    // Copied at the end so that lastFrameStats stays whole while the next frame counts in m_stats.
    m_lastStats = m_stats;
}

// --- render-pass commands ---

void GlRenderer::Blit(RenderTexture* source, RenderTexture* dest, const Material* material, int /*pass*/,
                      const RenderFrame& frame) {
    if (source && source == dest) {
        // Reading and writing one texture is undefined in OpenGL.
        Log::Warning("Blit from render texture '{}' into itself is skipped", source->name());
        return;
    }
    EnsureScreenTargets();
    // The screen so far, resolved into a texture that can be sampled.
    if (!source) m_screen->Resolve();
    GLuint framebuffer = m_screen->framebuffer();
    int width = m_screen->width(), height = m_screen->height();
    if (dest) {
        GlRenderTarget& target = GlTextures::TargetOf(*dest);
        target.drawn = true;
        framebuffer = target.framebuffer;
        width = target.width;
        height = target.height;
    }
    // Null stands for the screen, so this shortcut needs two real textures and no material. When
    // it declines, the triangle below does the copy.
    if (!material && source && dest && CopyPlainly(*source, *dest)) return;
    MaterialProgram* program = material ? m_shaders->ForBlit(*material) : nullptr;
    if (!program) program = &m_shaders->blitCopy();

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // The triangle must replace every texel of the destination: scissor, depth test or culling
    // could drop some of it, and blending would mix in the old contents.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->program->Use();
    // Material values from unit 1 on; the source is always "_MainTex" on unit 0.
    if (material) BindMaterial(*program, *material, frame.globals, 1, *m_textures);
    if (source)
        m_textures->Bind(0, *source);
    else
        GlTextures::Bind(0, m_screen->resolvedTexture());
    // Set after BindMaterial, so a material value with the same name cannot point the sampler away
    // from the source.
    program->program->Set("_MainTex", 0);
    glBindVertexArray(m_blitVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // Also the signal by which RunPasses knows that it must bind the camera's target again.
    ++m_stats.blits;
}

bool GlRenderer::CopyPlainly(RenderTexture& source, RenderTexture& dest) {
    // A copy texel for texel needs no program: the driver copies the memory, where a
    // drawn triangle would have a software rasteriser shade every texel.
    GlRenderTarget& from = GlTextures::TargetOf(source);
    GlRenderTarget& to = GlTextures::TargetOf(dest);
    // Returning false sends Blit on to the drawn path, which can scale and convert between
    // formats.
    if (from.width != to.width || from.height != to.height || source.format() != dest.format()) return false;
    to.drawn = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    // glBlitFramebuffer is clipped by the scissor box of the draw framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
    ++m_stats.blits;
    return true;
}

void GlRenderer::BeginSample(std::string_view name) {
    // The names' strings are kept and written over, so a frame's sections cost nothing.
    if (m_sectionCount < m_sections.size())
        m_sections[m_sectionCount].assign(name);
    else
        m_sections.emplace_back(name);
    ++m_sectionCount;
    // GLEW leaves the pointer null when the driver lacks debug groups. The length is passed
    // because a string_view need not end in a zero byte.
    if (glPushDebugGroup)
        glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, static_cast<GLsizei>(name.size()), name.data());
}

// Only closes the debug group; the recorded name stays listed. Begin and end calls must pair up,
// or later groups nest wrongly.
void GlRenderer::EndSample(std::string_view /*name*/) {
    if (glPopDebugGroup) glPopDebugGroup();
}

// Clears colour only and leaves depth as it was. It restores the framebuffer binding, so a pass
// may call it in the middle of a camera. Null does nothing here, so the screen cannot be cleared
// this way.
void GlRenderer::ClearTarget(RenderTexture* target, const Color& color) {
    if (!target) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GlRenderTarget& t = GlTextures::TargetOf(*target);
    t.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(RenderTexture* target) {
    if (!target) return m_screen->ReadPixels();
    auto* existing = SlotAs<GlRenderTarget>(target->backendData());
    // Looks at the slot instead of calling TargetOf, so reading never creates a GPU target. Until
    // something has been drawn, the CPU pixels are the answer.
    if (!existing || !existing->IsCurrent(target->version()) || !existing->drawn) return target->pixels();
    std::vector<std::uint8_t>& pixels = target->WritablePixels();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, existing->framebuffer);
    // Waits until the GPU has finished drawing into the target, so calling this each frame is
    // costly.
    glReadPixels(0, 0, existing->width, existing->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace varno::engine::gl
