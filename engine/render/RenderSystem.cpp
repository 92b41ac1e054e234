/*
 * Turns the listed scene components into one RenderFrame per camera and hands each to the backend.
 * Render gathers the live base cameras and lights, then RenderCamera filters drawables by layer,
 * fills the frame and brackets the backend's call with the pass runner. The lists hold raw
 * pointers and own nothing, so a component has to be removed before it dies. Blit and Clear go
 * straight to the backend, with no camera in between.
 */
#include "engine/render/RenderSystem.h"

#include "engine/math/StableSort.h"

#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPassRunner.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {
namespace {

// A repeated Add leaves the item at its first position, so it is drawn once and keeps its place
// when depths tie.
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// Being listed is not enough to be drawn: this is asked again at the moment of use, which also
// rules out components already being destroyed.
bool Live(const Behaviour& behaviour) { return behaviour.isActiveAndEnabled() && !behaviour.IsDestroying(); }

}  // namespace

// Members are built in the order the header declares them: m_null exists before m_renderer copies
// it, and m_hook comes last, so the loop's callback finds everything else in place.
RenderSystem::RenderSystem(Engine& engine)
    : m_engine(engine),
      m_globals(engine.Get<ShaderGlobals>()),
      m_null(std::make_shared<NullRenderer>()),
      m_renderer(m_null),
      m_passRunner(std::make_unique<RenderPassRunner>()),
      m_hook(engine.Loop().AddScopedHook(FramePhase::Render, "render", [this] { Render(); })) {}

// Unhooks first, while every member is still alive, so the frame loop cannot call Render on a
// half-destroyed object.
RenderSystem::~RenderSystem() { m_hook.Dispose(); }

RenderSystem& RenderSystem::Of(const Component& component) {
    return component.gameObject().manager().engine().Get<RenderSystem>();
}

RenderSystem* RenderSystem::TryOf(const Component& component) {
    return component.gameObject().manager().engine().TryGet<RenderSystem>();
}

void RenderSystem::SetRenderer(std::shared_ptr<IRenderer> renderer) {
    // Falling back to m_null keeps m_renderer non-null, which the drawing methods and renderer()
    // rely on when they dereference it unchecked.
    m_renderer = renderer ? std::move(renderer) : m_null;
}

void RenderSystem::Add(Camera& camera) { AddOnce(m_cameras, camera); }
void RenderSystem::Remove(Camera& camera) { RemoveFrom(m_cameras, camera); }
void RenderSystem::Add(MeshRenderer& renderer) { AddOnce(m_renderers, renderer); }
void RenderSystem::Remove(MeshRenderer& renderer) { RemoveFrom(m_renderers, renderer); }
void RenderSystem::Add(ParticleSystem& system) { AddOnce(m_particles, system); }
void RenderSystem::Remove(ParticleSystem& system) { RemoveFrom(m_particles, system); }
void RenderSystem::Add(Light& light) { AddOnce(m_lights, light); }
void RenderSystem::Remove(Light& light) { RemoveFrom(m_lights, light); }

Camera* RenderSystem::MainCamera() const {
    Camera* main = nullptr;
    for (Camera* camera : m_cameras) {
        if (!Live(*camera) || !camera->CompareTag(Camera::kMainCameraTag)) continue;
        // The strict comparison lets the earlier camera win a tie: with depths 1, 3, 3 the second
        // camera is returned.
        if (!main || camera->depth() > main->depth()) main = camera;
    }
    return main;
}

void RenderSystem::CollectBaseCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* camera : m_cameras)
        if (Live(*camera) && camera->renderType() == CameraRenderType::Base) out.push_back(camera);
    // Stability is what keeps equal depths in enabling order: A, B, C with depths 0, -1, 0 come
    // out as B, A, C.
    StableSortInPlace(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}

// Uses vectors of its own rather than m_baseCameras, so asking during a frame does not disturb the
// loop in Render.
std::vector<Camera*> RenderSystem::DrawOrder() const {
    std::vector<Camera*> bases;
    CollectBaseCameras(bases);
    std::vector<Camera*> order;
    for (Camera* base : bases) {
        order.push_back(base);
        for (Camera* overlay : base->cameraStack())
            if (Live(*overlay) && overlay->renderType() == CameraRenderType::Overlay) order.push_back(overlay);
    }
    return order;
}

void RenderSystem::Render() {
    ++m_framesRendered;
    // Such a backend still gets its begin and end calls and the frame is counted, but no camera is
    // prepared and no render pass runs.
    if (!m_renderer->VisitsCameras()) {
        m_renderer->BeginFrame(m_engine.Time().frameCount);
        m_renderer->EndFrame();
        return;
    }
    // Components enabled or disabled by the backend's work must not disturb this pass.
    CollectBaseCameras(m_baseCameras);
    // Lights are gathered once and shared by all cameras of the frame; unlike renderers and
    // particles they are not filtered by layer.
    m_liveLights.clear();
    for (Light* light : m_lights)
        if (Live(*light)) m_liveLights.push_back(light);

    m_renderer->BeginFrame(m_engine.Time().frameCount);
    for (Camera* base : m_baseCameras) {
        RenderCamera(*base, *base, -1);
        int index = 0;
        for (Camera* overlay : base->cameraStack()) {
            if (Live(*overlay) && overlay->renderType() == CameraRenderType::Overlay)
                RenderCamera(*overlay, *base, index);
            // Skipped overlays count too, so the index is the position in the stack: if the first
            // of two overlays is disabled, the second is still drawn with index 1.
            ++index;
        }
    }
    m_renderer->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera, Camera& base, int stackIndex) {
    // These scratch lists are refilled for every camera, so their contents hold only for the
    // camera being drawn.
    m_visibleRenderers.clear();
    for (MeshRenderer* renderer : m_renderers)
        if (Live(*renderer) && camera.RendersLayer(renderer->gameObject().layer())) m_visibleRenderers.push_back(renderer);
    m_visibleParticles.clear();
    for (ParticleSystem* system : m_particles)
        if (Live(*system) && camera.RendersLayer(system->gameObject().layer())) m_visibleParticles.push_back(system);

    RenderFrame frame;
    frame.frameCount = m_engine.Time().frameCount;
    frame.camera = &camera;
    frame.baseCamera = &base;
    frame.stackIndex = stackIndex;
    // An overlay draws into its base's texture and rectangle, while the view, projection and
    // culling mask are its own.
    frame.target = base.targetTexture();
    frame.pixelRect = base.pixelRect();
    frame.view = camera.worldToCameraMatrix();
    frame.projection = camera.projectionMatrix();
    // An overlay (index 0 and up) clears depth only, so the colour its base and earlier overlays
    // drew stays visible beneath it.
    frame.clearFlags = stackIndex >= 0 ? CameraClearFlags::Depth : camera.clearFlags();
    frame.clearColor = camera.backgroundColor();
    frame.renderers = m_visibleRenderers;
    frame.particleSystems = m_visibleParticles;
    frame.lights = m_liveLights;
    frame.settings = &m_settings;
    frame.globals = &m_globals;
    // Comes after the frame is filled in and before the backend draws, because this is where the
    // frame receives the passes the backend will report events to.
    const bool passes = m_passRunner->BeginCamera(camera, frame, *m_renderer);
    // The camera's name goes into the message only when there is one to write: this runs
    // for every camera every frame.
    try {
        m_renderer->Render(frame);
    } catch (...) {
        // The bare throw raises the exception being handled again inside SafeInvoke, which works
        // only while this handler is still active.
        SafeInvoke("rendering camera '" + camera.name() + "'", [] { throw; });
    }
    // Reached after a caught failure as well, so the passes are still cleaned up and their
    // temporaries released before the next camera begins.
    if (passes) m_passRunner->EndCamera();
}

// The frame here names no camera, view or drawables; it carries just the target, frame count,
// settings and shader globals.
void RenderSystem::Blit(RenderTexture* source, RenderTexture* dest, const Material* material) {
    RenderFrame frame;
    frame.frameCount = m_engine.Time().frameCount;
    frame.target = dest;
    frame.settings = &m_settings;
    frame.globals = &m_globals;
    SafeInvoke("a blit outside the cameras", [&] { m_renderer->Blit(source, dest, material, 0, frame); });
}

void RenderSystem::Clear(RenderTexture* target, const Color& color) {
    SafeInvoke("clearing a render texture", [&] { m_renderer->ClearTarget(target, color); });
}

}  // namespace varno::engine
