#include "engine/gl/GlRenderer.h"

#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/gl/FontAtlas.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace varno::engine::gl {
namespace {

constexpr int kMaxPointLights = 4;
constexpr int kShadowUnit = 7;  // texture unit of the shadow map, clear of material textures

// The shaders' gamma (see GlShaderSources.cpp).
Vector3 ToLinear(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }
Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool IsTransparent(const Material& m) {
    return m.color().a < 0.999f || m.shader().find("Transparent") != std::string::npos;
}

// Planes of the view volume from the combined matrix (normals point inwards).
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    std::array<Vector4, 6> planes;
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    return planes;
}

bool Outside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        Vector3 n(p);
        float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (glm::dot(n, b.center) + p.w + r < 0.0f) return true;
    }
    return false;
}

bool IsBuiltInUniform(const std::string& name) {
    return StartsWith(name, "u_") || name == "_Color" || name == "_MainTex" || name == "_MainTex_ST";
}

// What a material value reads as when neither the material nor the globals set it.
float DefaultFloat(const std::string& name) { return name == "_Glossiness" || name == "_Smoothness" ? 0.25f : 0.0f; }

}  // namespace

struct GlRenderer::LightSetup {
    const Light* main = nullptr;
    Vector3 direction{0, -1, 0};
    Vector3 color{0.0f};
    int points = 0;
    std::array<Vector4, kMaxPointLights> posRange{};
    std::array<Vector4, kMaxPointLights> pointColor{};
    std::array<Vector4, kMaxPointLights> spotDirCos{};
};

GlRenderer::GlRenderer(Engine& engine, GlRendererOptions options) : m_engine(engine), m_options(options) {
    m_context = BeginContext();
    m_textures = std::make_unique<GlTextures>();
    m_fonts = std::make_unique<FontLibrary>();
    m_ui = std::make_unique<UiRenderer>(*m_textures, *m_fonts);
    m_lit = MakeProgram("Standard", shaders::kMeshVertex, shaders::kLitFragment, true);
    m_unlit = MakeProgram("Unlit", shaders::kMeshVertex, shaders::kUnlitFragment, false);
    m_depth = std::make_unique<GlProgram>("ShadowCaster", shaders::kDepthVertex, shaders::kDepthFragment);
    m_particle = std::make_unique<GlProgram>("Particles", shaders::kParticleVertex, shaders::kParticleFragment);
    m_blitCopy = MakeProgram("BlitCopy", shaders::kBlitVertex, shaders::kBlitCopyFragment, false);
    glGenVertexArrays(1, &m_blitVao);

    // Multisampling is nearly free on a GPU and triples the frame on a CPU rasteriser,
    // which also pays for every shadow texel it clears.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = name ? name : "";
    const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("SwiftShader") != std::string::npos;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = options.msaaSamples >= 0 ? options.msaaSamples : software ? 1 : 4;
    m_samples = std::clamp(samples, 1, std::max(1, static_cast<int>(maxSamples)));
    const int shadowSize = options.shadowMapSize > 0 ? options.shadowMapSize : software ? 1024 : 2048;
    m_shadowMap = std::make_unique<ShadowMap>(std::clamp(shadowSize, 256, 8192));

    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleVbo);
    glGenBuffers(1, &m_particleEbo);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_particleEbo);
    const GLsizei stride = 9 * sizeof(float);  // position 3, colour 4, corner 2
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(GlProgram::kColor);
    glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(GlProgram::kUv);
    glVertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    DestroyScreenTargets();
    glDeleteVertexArrays(1, &m_particleVao);
    glDeleteVertexArrays(1, &m_blitVao);
    m_blitPrograms.clear();
    m_blitCopy = {};
    GLuint buffers[2] = {m_particleVbo, m_particleEbo};
    glDeleteBuffers(2, buffers);
    m_custom.clear();
    m_ui.reset();
    m_fonts.reset();
    m_textures.reset();
    m_shadowMap.reset();
    EndContext(m_context);
}

GlRenderer::Program GlRenderer::MakeProgram(const std::string& name, const std::string& vs, const std::string& fs,
                                            bool lit) {
    Program p;
    p.program = std::make_unique<GlProgram>(name, vs, fs);
    p.lit = lit;
    for (const GlUniform& u : p.program->Uniforms())
        if (!IsBuiltInUniform(u.name)) p.materialUniforms.push_back({u.name, u.location, u.type, Shader::PropertyToID(u.name)});
    return p;
}

void GlRenderer::RegisterShader(const std::string& name, const std::string& vertexSource,
                                const std::string& fragmentSource) {
    m_custom.insert_or_assign(name, MakeProgram(name, vertexSource, fragmentSource, true));
}

GlRenderer::Program& GlRenderer::ProgramFor(const Material& material) {
    const std::string& shader = material.shader();
    if (auto it = m_custom.find(shader); it != m_custom.end()) return it->second;
    if (StartsWith(shader, "Unlit") || StartsWith(shader, "Sprites") || StartsWith(shader, "UI")) return m_unlit;
    if (shader != Material::kDefaultShader && !m_missingShaders.contains(shader) && LoadShaderFiles(shader))
        return m_custom.at(shader);
    return m_lit;
}

bool GlRenderer::LoadShaderFiles(const std::string& name) {
    auto read = [](const std::filesystem::path& path, std::string& text) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    };
    const std::filesystem::path base = ContentPath("shaders/" + name);
    std::string vertex, fragment;
    const bool hasVertex = read(std::filesystem::path(base.string() + ".vert"), vertex);
    if (!read(std::filesystem::path(base.string() + ".frag"), fragment)) {
        // Materials may name shaders this backend draws with its standard one.
        m_missingShaders.insert(name);
        return false;
    }
    try {
        RegisterShader(name, hasVertex ? vertex : shaders::kMeshVertex, fragment);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Shader '{}' from content cannot be used: {}", name, e.what());
        m_missingShaders.insert(name);
        return false;
    }
}

void GlRenderer::SetPresentSize(int width, int height) {
    m_presentWidth = std::max(0, width);
    m_presentHeight = std::max(0, height);
}

// --- screen targets ---

void GlRenderer::EnsureScreenTargets() {
    const ScreenInfo& screen = m_engine.Get<Screen>().info();
    if (m_msaaFramebuffer && screen.width == m_width && screen.height == m_height) return;
    DestroyScreenTargets();
    m_width = screen.width;
    m_height = screen.height;

    glGenRenderbuffers(1, &m_msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples > 1 ? m_samples : 0, GL_RGBA8, m_width, m_height);
    glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples > 1 ? m_samples : 0, GL_DEPTH_COMPONENT24, m_width,
                                     m_height);
    glGenFramebuffers(1, &m_msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The frame buffer ({}x{}, {} samples) is not complete", m_width, m_height, m_samples);

    glGenTextures(1, &m_resolveColor);
    glBindTexture(GL_TEXTURE_2D, m_resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_resolveColor, 0);
    m_hasFrame = false;
}

void GlRenderer::DestroyScreenTargets() {
    if (!m_msaaFramebuffer) return;
    glDeleteFramebuffers(1, &m_msaaFramebuffer);
    glDeleteFramebuffers(1, &m_resolveFramebuffer);
    GLuint renderbuffers[2] = {m_msaaColor, m_msaaDepth};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &m_resolveColor);
    m_msaaFramebuffer = m_resolveFramebuffer = m_msaaColor = m_msaaDepth = m_resolveColor = 0;
}

// --- frame ---

void GlRenderer::BeginFrame(std::int64_t frameCount) {
    m_frame = frameCount;
    m_stats = {};
    m_drawnCameras.clear();
    m_lastSections = std::move(m_sections);
    m_sections.clear();
    EnsureScreenTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Render(const RenderFrame& frame) {
    ++m_stats.cameras;
    // Lights: the brightest directional light leads and casts the shadows; point and spot
    // lights add up to four.
    LightSetup light;
    for (const Light* l : frame.lights) {
        if (l->type() == LightType::Directional) {
            if (!light.main || l->intensity() > light.main->intensity()) light.main = l;
        } else if (light.points < kMaxPointLights) {
            int i = light.points++;
            Vector3 p = l->transform().position();
            light.posRange[i] = Vector4(p, l->range());
            light.pointColor[i] = Vector4(ToLinear(l->color()) * l->intensity(), 1.0f);
            float cosHalf = l->type() == LightType::Spot ? std::cos(glm::radians(l->spotAngle() * 0.5f)) : -2.0f;
            light.spotDirCos[i] = Vector4(l->direction(), cosHalf);
        }
    }
    if (light.main) {
        light.direction = light.main->direction();
        light.color = ToLinear(light.main->color()) * light.main->intensity();
    }

    if (frame.camera) m_drawnCameras.push_back(frame.camera);
    frame.RunPasses(RenderPassEvent::BeforeRendering);
    Matrix4 lightViewProj(1.0f);
    bool shadows = RenderShadows(frame, light, lightViewProj);

    // Where this camera draws.
    BindTarget(frame);
    const int vx = static_cast<int>(std::lround(frame.pixelRect.x));
    const int vy = static_cast<int>(std::lround(frame.pixelRect.y));
    const int vw = std::max(1, static_cast<int>(std::lround(frame.pixelRect.width)));
    const int vh = std::max(1, static_cast<int>(std::lround(frame.pixelRect.height)));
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

    DrawMeshes(frame, light, lightViewProj, shadows);
    DrawParticles(frame);
    RunPasses(frame, RenderPassEvent::AfterRenderingTransparents);
    if (frame.camera) DrawCanvases(false, frame.camera, Vector2(static_cast<float>(vw), static_cast<float>(vh)));
    RunPasses(frame, RenderPassEvent::AfterRendering);
}

void GlRenderer::BindTarget(const RenderFrame& frame) {
    GLuint framebuffer = m_msaaFramebuffer;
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
    const int blits = m_stats.blits;
    frame.RunPasses(reached);
    if (m_stats.blits == blits) return false;
    // A pass drew elsewhere: the camera's target and drawing state come back.
    BindTarget(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    GlTextures::Bind(kShadowUnit, m_shadowMap->texture());
    return true;
}

// --- render-pass commands ---

GlRenderer::Program* GlRenderer::BlitProgramFor(const Material& material) {
    const std::string& shader = material.shader();
    if (auto it = m_blitPrograms.find(shader); it != m_blitPrograms.end()) return &it->second;
    if (m_missingBlitShaders.contains(shader)) return nullptr;
    std::ifstream in(ContentPath("shaders/" + shader + ".frag"), std::ios::binary);
    if (in) {
        std::string fragment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            return &m_blitPrograms.insert_or_assign(shader, MakeProgram(shader, shaders::kBlitVertex, fragment, false))
                        .first->second;
        } catch (const std::exception& e) {
            Log::Error("Blit shader '{}' does not build: {}", shader, e.what());
        }
    } else {
        Log::Warning("Blit shader '{}' not found; the blit copies plainly", shader);
    }
    m_missingBlitShaders.insert(shader);
    return nullptr;
}

void GlRenderer::RegisterBlitShader(const std::string& name, const std::string& fragmentSource) {
    m_blitPrograms.insert_or_assign(name, MakeProgram(name, shaders::kBlitVertex, fragmentSource, false));
    m_missingBlitShaders.erase(name);
}

void GlRenderer::Blit(RenderTexture* source, RenderTexture* dest, const Material* material, int /*pass*/,
                      const RenderFrame& frame) {
    if (source && source == dest) {
        // Reading and writing one texture is undefined in OpenGL.
        Log::Warning("Blit from render texture '{}' into itself is skipped", source->name());
        return;
    }
    EnsureScreenTargets();
    if (!source) {
        // The screen so far, resolved into a texture that can be sampled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    GLuint framebuffer = m_msaaFramebuffer;
    int width = m_width, height = m_height;
    if (dest) {
        GlRenderTarget& target = GlTextures::TargetOf(*dest);
        target.drawn = true;
        framebuffer = target.framebuffer;
        width = target.width;
        height = target.height;
    }
    Program* program = material ? BlitProgramFor(*material) : nullptr;
    if (!program) program = &m_blitCopy;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->program->Use();
    // Material values from unit 1 on; the source is always "_MainTex" on unit 0.
    if (material) BindMaterial(*program, *material, frame.globals, 1);
    if (source) {
        m_textures->Bind(0, *source);
    } else {
        GlTextures::Bind(0, m_resolveColor);
    }
    program->program->Set("_MainTex", 0);
    glBindVertexArray(m_blitVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++m_stats.blits;
}

void GlRenderer::BeginSample(std::string_view name) {
    m_sections.emplace_back(name);
    if (glPushDebugGroup)
        glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, static_cast<GLsizei>(name.size()), name.data());
}

void GlRenderer::EndSample(std::string_view /*name*/) {
    if (glPopDebugGroup) glPopDebugGroup();
}

bool GlRenderer::RenderShadows(const RenderFrame& frame, const LightSetup& light, Matrix4& lightViewProj) {
    if (!light.main || light.main->shadows() == LightShadows::None || light.main->shadowStrength() <= 0.0f || !frame.camera ||
        !frame.camera->renderShadows())
        return false;
    const float pipeline = frame.settings ? frame.settings->shadowDistance : 50.0f;
    const float distance = light.main->EffectiveShadowDistance(pipeline);
    if (distance <= 0.0f) return false;
    const Camera& camera = *frame.camera;
    const float nearZ = camera.nearClipPlane();
    const float farZ = std::max(nearZ + 0.01f, std::min(camera.farClipPlane(), distance));
    std::array<Vector3, 8> corners;
    int k = 0;
    for (float z : {nearZ, farZ})
        for (float y : {0.0f, 1.0f})
            for (float x : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint(Vector3(x, y, z));

    std::vector<Bounds> casterBounds;
    std::vector<MeshRenderer*> casters;
    for (MeshRenderer* r : frame.renderers) {
        if (!r->castShadows() || !r->mesh()) continue;
        casters.push_back(r);
        casterBounds.push_back(r->bounds());
    }
    if (casters.empty()) return false;
    lightViewProj = m_shadowMap->Fit(corners, light.direction, casterBounds);

    m_shadowMap->BeginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Pushing depth back a little per slope keeps self-shadowing off lit faces.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_depth->Use();
    m_depth->Set("u_lightViewProj", lightViewProj);
    const auto planes = FrustumPlanes(lightViewProj);
    for (std::size_t i = 0; i < casters.size(); ++i) {
        if (Outside(planes, casterBounds[i])) continue;
        GlMesh* mesh = GlMesh::Of(*casters[i]->mesh());
        if (!mesh) continue;
        m_depth->Set("u_model", casters[i]->transform().localToWorldMatrix());
        for (int s = 0; s < static_cast<int>(mesh->subMeshes.size()); ++s) {
            mesh->Draw(s);
            ++m_stats.drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlRenderer::DrawMeshes(const RenderFrame& frame, const LightSetup& light, const Matrix4& lightViewProj,
                            bool shadows) {
    m_opaque.clear();
    m_transparent.clear();
    const Matrix4 viewProjection = frame.projection * frame.view;
    const auto planes = FrustumPlanes(viewProjection);
    for (MeshRenderer* r : frame.renderers) {
        std::shared_ptr<Mesh> mesh = r->mesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        const Bounds bounds = r->bounds();
        if (Outside(planes, bounds)) {
            ++m_stats.meshesCulled;
            continue;
        }
        const float depth = -(frame.view * Vector4(bounds.center, 1.0f)).z;
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            const Material* m = material ? material.get() : Material::Default().get();
            Draw d{r, s, m, &ProgramFor(*m), depth};
            (IsTransparent(*m) ? m_transparent : m_opaque).push_back(d);
        }
    }
    // Opaque by program to spare switches, then near to far so hidden fragments fail the
    // depth test before shading (what a software rasteriser spends its time on);
    // transparent strictly far to near.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Draw& a, const Draw& b) {
        return a.program != b.program ? a.program < b.program : a.depth < b.depth;
    });
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Draw& a, const Draw& b) { return a.depth > b.depth; });

    const Matrix4 cameraToWorld = glm::inverse(frame.view);
    const Vector3 cameraPos(cameraToWorld[3]);
    const Vector3 ambient = ToLinear(frame.settings ? frame.settings->ambientColor : RenderSettings{}.ambientColor);
    auto setup = [&](Program& p) {
        GlProgram& g = *p.program;
        g.Use();
        g.Set("u_view", frame.view);
        g.Set("u_projection", frame.projection);
        g.Set("u_cameraPos", cameraPos);
        g.Set("u_ambient", ambient);
        g.Set("u_hasLight", light.main ? 1 : 0);
        g.Set("u_lightDir", light.direction);
        g.Set("u_lightColor", light.color);
        g.Set("u_lightViewProj", lightViewProj);
        g.Set("u_shadowStrength", shadows ? light.main->shadowStrength() : 0.0f);
        g.Set("u_shadowTexel", Vector2(1.0f / static_cast<float>(m_shadowMap->size())));
        g.Set("u_shadowMap", kShadowUnit);
        g.Set("u_pointCount", light.points);
        if (light.points > 0) {
            if (GLint l = g.Location("u_pointPosRange"); l >= 0) glUniform4fv(l, light.points, &light.posRange[0].x);
            if (GLint l = g.Location("u_pointColor"); l >= 0) glUniform4fv(l, light.points, &light.pointColor[0].x);
            if (GLint l = g.Location("u_spotDirCos"); l >= 0) glUniform4fv(l, light.points, &light.spotDirCos[0].x);
        }
    };
    GlTextures::Bind(kShadowUnit, m_shadowMap->texture());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    Program* current = nullptr;
    for (const Draw& d : m_opaque) {
        if (d.program != current) setup(*(current = d.program));
        DrawOne(d, frame);
    }
    if (RunPasses(frame, RenderPassEvent::AfterRenderingOpaques)) current = nullptr;
    if (RunPasses(frame, RenderPassEvent::BeforeRenderingTransparents)) current = nullptr;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Draw& d : m_transparent) {
        if (d.program != current) setup(*(current = d.program));
        DrawOne(d, frame);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawOne(const Draw& d, const RenderFrame& frame) {
    GlMesh* mesh = GlMesh::Of(*d.renderer->mesh());
    if (!mesh) return;
    GlProgram& g = *d.program->program;
    const Matrix4& model = d.renderer->transform().localToWorldMatrix();
    g.Set("u_model", model);
    g.Set("u_normalMatrix", glm::transpose(glm::inverse(model)));
    g.Set("u_receiveShadows", d.renderer->receiveShadows() ? 1 : 0);
    BindMaterial(*d.program, *d.material, frame.globals, 0);
    mesh->Draw(d.subMesh);
    ++m_stats.drawCalls;
}

void GlRenderer::BindMaterial(Program& program, const Material& material, const ShaderGlobals* globals, int firstUnit) {
    GlProgram& g = *program.program;
    int unit = firstUnit;
    auto bindTexture = [&](const MaterialTexture& t, const std::shared_ptr<Texture>& global) {
        if (t.texture)
            m_textures->Bind(unit, *t.texture);
        else if (!t.name.empty())
            GlTextures::Bind(unit, m_textures->Named(t.name).texture);
        else if (global)
            m_textures->Bind(unit, *global);
        else
            GlTextures::Bind(unit, m_textures->white());
    };
    g.Set("_Color", ToVector(material.color()));
    if (GLint l = g.Location("_MainTex"); l >= 0) {
        bindTexture(material.mainTexture(), nullptr);
        glUniform1i(l, unit++);
    }
    g.Set("_MainTex_ST", material.HasVector("_MainTex_ST") ? material.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0));

    for (const MaterialUniform& u : program.materialUniforms) {
        switch (u.type) {
            case GL_SAMPLER_2D: {
                MaterialTexture t;
                if (auto it = material.textures().find(u.name); it != material.textures().end()) t = it->second;
                bindTexture(t, globals ? globals->GetTexture(u.globalId) : nullptr);
                glUniform1i(u.location, unit++);
                break;
            }
            case GL_FLOAT: {
                float v = material.HasFloat(u.name)               ? material.GetFloat(u.name)
                          : globals && globals->HasFloat(u.globalId) ? globals->GetFloat(u.globalId)
                                                                      : DefaultFloat(u.name);
                glUniform1f(u.location, v);
                break;
            }
            case GL_INT:
                glUniform1i(u.location, static_cast<int>(material.GetFloat(u.name)));
                break;
            case GL_FLOAT_VEC2:
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4: {
                Vector4 v(0.0f);
                if (material.HasColor(u.name))
                    v = ToVector(material.GetColor(u.name));
                else if (material.HasVector(u.name))
                    v = material.GetVector(u.name);
                else if (globals && globals->HasVector(u.globalId))
                    v = globals->GetVector(u.globalId);
                if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, v.x, v.y);
                else if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v.x, v.y, v.z);
                else glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            }
            default:
                break;
        }
    }
}

void GlRenderer::DrawParticles(const RenderFrame& frame) {
    m_particleVertices.clear();
    std::size_t count = 0;
    const Matrix4& v = frame.view;
    const Vector3 right(v[0][0], v[1][0], v[2][0]);
    const Vector3 up(v[0][1], v[1][1], v[2][1]);
    for (ParticleSystem* system : frame.particleSystems) {
        auto particles = system->Particles();
        if (particles.empty()) continue;
        const bool local = system->main().simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& toWorld = system->transform().localToWorldMatrix();
        for (const Particle& p : particles) {
            Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            // Particles fade over the last quarter of their life instead of popping out.
            float fade = std::clamp(p.remainingLifetime / std::max(0.0001f, p.lifetime * 0.25f), 0.0f, 1.0f);
            Color c = p.color;
            const float half = p.size * 0.5f;
            static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& k : kCorners) {
                Vector3 pos = centre + (right * k[0] + up * k[1]) * half;
                m_particleVertices.insert(m_particleVertices.end(),
                                          {pos.x, pos.y, pos.z, c.r, c.g, c.b, c.a * fade, k[0], k[1]});
            }
            ++count;
        }
    }
    if (count == 0) return;
    m_stats.particles += static_cast<int>(count);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(float)),
                 m_particleVertices.data(), GL_STREAM_DRAW);
    if (count > m_particleCapacity) {
        m_particleCapacity = std::max(count, m_particleCapacity * 2);
        std::vector<GLuint> indices;
        indices.reserve(m_particleCapacity * 6);
        for (GLuint i = 0; i < m_particleCapacity; ++i)
            indices.insert(indices.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    m_particle->Use();
    m_particle->Set("u_view", frame.view);
    m_particle->Set("u_projection", frame.projection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawCanvases(bool overlay, const Camera* camera, const Vector2& framebufferSize) {
    std::vector<Canvas*> chosen;
    for (Canvas* c : m_engine.Get<CanvasRegistry>().Canvases()) {
        bool byCamera = false;
        if (c->renderMode() == RenderMode::ScreenSpaceCamera) {
            auto* cam = dynamic_cast<Camera*>(c->rootCanvas() ? c->rootCanvas()->worldCamera() : c->worldCamera());
            // A canvas whose camera drew nothing this frame (off, or an overlay on no
            // stack) is drawn over the screen instead of vanishing.
            byCamera = cam && cam->isActiveAndEnabled() &&
                       (!overlay || std::find(m_drawnCameras.begin(), m_drawnCameras.end(), cam) != m_drawnCameras.end());
            if (byCamera && !overlay && cam != camera) continue;
        }
        if (overlay ? !byCamera : byCamera) chosen.push_back(c);
    }
    if (chosen.empty()) return;
    const std::vector<Canvas*> order = UiRenderer::DrawOrder(chosen);
    const ScreenInfo& screen = m_engine.Get<Screen>().info();
    m_ui->Draw(order, screen.size(), framebufferSize, m_frame);
    m_stats.uiBatches += m_ui->lastBatchCount();
}

void GlRenderer::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
    glViewport(0, 0, m_width, m_height);
    DrawCanvases(true, nullptr, Vector2(static_cast<float>(m_width), static_cast<float>(m_height)));

    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_hasFrame = true;

    const int pw = m_presentWidth > 0 ? m_presentWidth : m_width;
    const int ph = m_presentHeight > 0 ? m_presentHeight : m_height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT,
                      pw == m_width && ph == m_height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pw, ph);

    if (m_frame % 120 == 0) m_fonts->Trim(m_frame);
    m_lastStats = m_stats;
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(RenderTexture* target) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!target) {
        if (!m_hasFrame) return {};
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_resolveFramebuffer);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixels;
    }
    auto* existing = SlotAs<GlRenderTarget>(target->backendData());
    if (!existing || !existing->IsCurrent(target->version()) || !existing->drawn) return target->pixels();
    std::vector<std::uint8_t>& pixels = target->WritablePixels();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, existing->framebuffer);
    glReadPixels(0, 0, existing->width, existing->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace varno::engine::gl
