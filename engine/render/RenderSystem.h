#pragma once
// RenderSystem: the engine facility that knows what there is to draw and draws it once per
// frame, in FramePhase::Render, through the installed backend (the null renderer until
// another is installed). Get it with `engine.Get<RenderSystem>()`.
//
// Cameras, mesh renderers, particle systems and lights list themselves here while enabled
// on an object active in hierarchy, so nothing searches the scenes per frame.
//
// Drawing order per frame: every enabled base camera by ascending depth (ties in the order
// they were enabled), each followed by the enabled overlay cameras of its stack in stack
// order. Each gets one IRenderer::Render call with the renderers on the layers of its
// culling mask. One camera failing is logged and the others are still drawn.
//
// A camera with a ScriptableRenderer gets its features' render passes around and during
// its Render call (RenderPassRunner.h, ScriptableRenderPass.h).
#include "engine/runtime/Disposable.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varno::engine {

class Camera;
class Component;
class Engine;
class Light;
class Material;
class MeshRenderer;
class NullRenderer;
class ParticleSystem;
class RenderPassRunner;
class RenderTexture;
class ShaderGlobals;

class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the engine a component lives in (made on first use), or, for
    // TryOf, nullptr once it is gone while the engine shuts down.
    static RenderSystem& Of(const Component& component);
    static RenderSystem* TryOf(const Component& component);

    // --- backend ---
    // nullptr puts the null renderer back.
    void SetRenderer(std::shared_ptr<IRenderer> renderer);
    IRenderer& renderer() const { return *m_renderer; }
    NullRenderer& nullRenderer() const { return *m_null; }
    RenderSettings& settings() { return m_settings; }
    const RenderSettings& settings() const { return m_settings; }

    // --- what there is to draw (enabled ones, in the order they were enabled) ---
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(Light& light);
    void Remove(Light& light);
    std::span<Camera* const> Cameras() const { return m_cameras; }
    std::span<MeshRenderer* const> MeshRenderers() const { return m_renderers; }
    std::span<ParticleSystem* const> ParticleSystems() const { return m_particles; }
    std::span<Light* const> Lights() const { return m_lights; }

    // The enabled camera tagged "MainCamera" with the highest depth (the first enabled of
    // equals), or nullptr.
    Camera* MainCamera() const;
    // The cameras in the order the next frame draws them (overlays after their base).
    std::vector<Camera*> DrawOrder() const;

    // --- drawing ---
    // Draws one frame now (the frame loop does this in FramePhase::Render).
    void Render();
    std::int64_t framesRendered() const { return m_framesRendered; }
    // The backend's image of a render texture (nullptr: the screen).
    std::vector<std::uint8_t> ReadPixels(RenderTexture* target) { return m_renderer->ReadPixels(target); }
    // Runs the cameras' render passes and their commands.
    RenderPassRunner& passRunner() const { return *m_passRunner; }

    // --- drawing outside the cameras (tools that paint into render textures) ---
    // Copies `source` into `dest` now, through the material's shader when one is given, as
    // a render pass's blit does; the global shader values apply. `source` and `dest` must
    // differ (shaders cannot read the image they write).
    void Blit(RenderTexture* source, RenderTexture* dest, const Material* material = nullptr);
    // Clears the texture's colour now.
    void Clear(RenderTexture* target, const Color& color);

private:
    void CollectBaseCameras(std::vector<Camera*>& out) const;
    void RenderCamera(Camera& camera, Camera& base, int stackIndex);

    Engine& m_engine;
    ShaderGlobals& m_globals;
    std::shared_ptr<NullRenderer> m_null;
    std::shared_ptr<IRenderer> m_renderer;
    RenderSettings m_settings;
    std::vector<Camera*> m_cameras;
    std::vector<MeshRenderer*> m_renderers;
    std::vector<ParticleSystem*> m_particles;
    std::vector<Light*> m_lights;
    // Reused every frame, so drawing does not allocate once the world has settled.
    std::vector<Camera*> m_baseCameras;
    std::vector<MeshRenderer*> m_visibleRenderers;
    std::vector<ParticleSystem*> m_visibleParticles;
    std::vector<Light*> m_liveLights;
    std::int64_t m_framesRendered = 0;
    std::unique_ptr<RenderPassRunner> m_passRunner;
    Subscription m_hook;
};

}  // namespace varno::engine
