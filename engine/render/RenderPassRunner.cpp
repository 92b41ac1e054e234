/*
 * Runs a camera's queued render passes in step with the backend's drawing and carries out the
 * commands they record. BeginCamera takes over the queue, sets the passes up and attaches this
 * runner to the frame; RunUpTo then runs the passes due at each event, and EndCamera runs the
 * rest, cleans up and gives the temporary textures back to the pool. m_next is the shared cursor,
 * so each queue entry runs at most once per camera. m_frame is non-null only while a camera is
 * open, and Execute ignores buffers outside that time.
 */
#include "engine/render/RenderPassRunner.h"

#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>


namespace varno::engine {
namespace {

CameraData MakeCameraData(Camera& camera) {
    CameraData data;
    data.camera = &camera;
    data.targetTexture = camera.sharedTargetTexture();
    if (data.targetTexture) {
        data.cameraTargetDescriptor = data.targetTexture->descriptor();
    } else {
        const Vector2 size = camera.targetSize();
        // Rounded and kept at 1 or more, so a target of width 0.3 is described as 1 pixel wide and
        // not 0.
        data.cameraTargetDescriptor.width = std::max(1, static_cast<int>(std::lround(size.x)));
        data.cameraTargetDescriptor.height = std::max(1, static_cast<int>(std::lround(size.y)));
        data.cameraTargetDescriptor.depthBufferBits = 24;
    }
    return data;
}

}  // namespace

// Returns false when the camera has no renderer or nothing was queued; the frame then gets no
// passes and EndCamera has nothing to do.
bool RenderPassRunner::BeginCamera(Camera& camera, RenderFrame& frame, IRenderer& backend) {
    ScriptableRenderer* renderer = camera.scriptableRenderer().get();
    if (!renderer) return false;
    m_data = {};
    m_data.cameraData = MakeCameraData(camera);
    m_data.renderer = renderer;
    m_data.frameCount = frame.frameCount;
    // Frame and backend are kept as plain pointers and must outlive the matching EndCamera. They
    // are set before the passes' setup because Execute needs both.
    m_frame = &frame;
    m_backend = &backend;
    SafeInvoke("adding render passes", [&] { renderer->SetupRenderPasses(m_data); });
    // The queue is copied and then emptied, so a later camera that uses the same renderer starts
    // with none of these passes. The copies are pointers, so the passes must live until EndCamera.
    m_passes.assign(renderer->activeRenderPassQueue().begin(), renderer->activeRenderPassQueue().end());
    renderer->ClearQueue();
    m_next = 0;
    if (m_passes.empty()) {
        m_frame = nullptr;
        return false;
    }
    // Every pass is set up before the first one runs, so a temporary requested here is already
    // there for all of them.
    for (ScriptableRenderPass* pass : m_passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("OnCameraSetup");
        SafeInvoke("setting up a render pass", [&] { pass->OnCameraSetup(*cmd, m_data); });
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    frame.passes = this;
    return true;
}

// Submit sits inside the guarded call, so it is reached only if Execute returns normally.
void RenderPassRunner::RunPass(ScriptableRenderPass& pass) {
    SafeInvoke("executing a render pass", [&] {
        pass.Execute(m_context, m_data);
        m_context.Submit();
    });
    // What a pass that threw had given is not carried out by the next one.
    m_context.Clear();
}

// Stops at the first pass with a later event, so it relies on the queue being ordered by event.
// Reaching the same event again runs nothing new. m_next moves on before the pass runs, so the
// entry is used up even if the pass fails.
void RenderPassRunner::RunUpTo(RenderPassEvent reached) {
    while (m_next < m_passes.size() &&
           static_cast<int>(m_passes[m_next]->renderPassEvent) <= static_cast<int>(reached))
        RunPass(*m_passes[m_next++]);
}

void RenderPassRunner::EndCamera() {
    // Otherwise the loop that follows runs the passes whose events the backend never reached.
    if (!m_frame) return;
    while (m_next < m_passes.size()) RunPass(*m_passes[m_next++]);
    // Cleanup comes before the temporaries are released, so its commands can still name them, and
    // before m_frame is cleared, or Execute would ignore them.
    for (ScriptableRenderPass* pass : m_passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("OnCameraCleanup");
        SafeInvoke("cleaning up a render pass", [&] { pass->OnCameraCleanup(cmd); });
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    EndOpenSamples();
    // Returns the temporaries that no pass released itself.
    for (auto& [id, texture] : m_temporaries) m_pool.Release(std::move(texture), m_data.frameCount);
    m_temporaries.clear();
    m_pool.Trim(m_data.frameCount);
    m_frame->passes = nullptr;
    m_frame = nullptr;
    m_passes.clear();
    m_data = {};
}

void RenderPassRunner::EndOpenSamples() {
    // Sections left open would nest every later frame inside them.
    while (m_openSampleCount > 0) m_backend->EndSample(m_openSamples[--m_openSampleCount]);
}

std::vector<RenderPassRunner::HeldTemporary>::iterator RenderPassRunner::FindTemporary(int nameId) {
    return std::find_if(m_temporaries.begin(), m_temporaries.end(), [&](const HeldTemporary& t) { return t.first == nameId; });
}

RenderTexture* RenderPassRunner::Temporary(int nameId) const {
    auto it = std::find_if(m_temporaries.begin(), m_temporaries.end(), [&](const HeldTemporary& t) { return t.first == nameId; });
    return it == m_temporaries.end() ? nullptr : it->second.get();
}

// ok tells failure apart from a valid null: a camera that draws to the screen has a null target,
// and that comes back with ok true.
RenderTexture* RenderPassRunner::Resolve(const RenderTargetIdentifier& id, bool& ok) const {
    ok = true;
    switch (id.kind()) {
        case RenderTargetIdentifier::Kind::CameraTarget: return m_frame ? m_frame->target : nullptr;
        case RenderTargetIdentifier::Kind::Texture: return id.texture().get();
        case RenderTargetIdentifier::Kind::Temporary:
            if (RenderTexture* t = Temporary(id.nameId())) return t;
            Log::Error("Render target '{}' is not a temporary of this camera frame", Shader::PropertyName(id.nameId()));
            break;
        case RenderTargetIdentifier::Kind::None:
            Log::Error("A render command names no render target");
            break;
    }
    ok = false;
    return nullptr;
}

void RenderPassRunner::Execute(const CommandBuffer& buffer) {
    if (!m_frame || !m_backend) return;
    for (const RenderCommand& c : buffer.commands()) {
        switch (c.type) {
            case RenderCommandType::GetTemporaryRT: {
                auto it = FindTemporary(c.nameId);
                // A name already in use gives its old texture back and keeps its entry, so each
                // name has at most one. A new name gets an empty entry, and both cases are filled
                // below.
                if (it != m_temporaries.end())
                    m_pool.Release(std::move(it->second), m_data.frameCount);
                else
                    it = m_temporaries.emplace(m_temporaries.end(), c.nameId, nullptr);
                it->second = m_pool.Get(c.descriptor, c.filter, m_data.frameCount);
                break;
            }
            case RenderCommandType::ReleaseTemporaryRT:
                // Releasing a name that isn't held does nothing.
                if (auto it = FindTemporary(c.nameId); it != m_temporaries.end()) {
                    m_pool.Release(std::move(it->second), m_data.frameCount);
                    m_temporaries.erase(it);
                }
                break;
            case RenderCommandType::Blit: {
                bool sourceOk = false, destOk = false;
                RenderTexture* source = Resolve(c.source, sourceOk);
                RenderTexture* dest = Resolve(c.dest, destOk);
                // Resolve has already logged the reason. Both ends are resolved before this test,
                // so two bad names give two messages.
                if (!sourceOk || !destOk) break;
                m_backend->Blit(source, dest, c.material.get(), c.pass, *m_frame);
                break;
            }
            case RenderCommandType::BeginSample:
                // m_openSampleCount is the real depth. Strings past it are left over from closed
                // sections and are reused, so the vector grows only at a new greatest depth.
                if (m_openSampleCount == m_openSamples.size()) m_openSamples.emplace_back();
                m_openSamples[m_openSampleCount++].assign(c.name);
                m_backend->BeginSample(c.name);
                break;
            case RenderCommandType::EndSample: {
                // The innermost open section of that name ends; those opened inside it stay.
                std::size_t i = m_openSampleCount;
                while (i > 0 && m_openSamples[i - 1] != c.name) --i;
                // The search ran from the innermost section outwards; 0 means the name isn't open.
                if (i == 0) {
                    Log::Warning("Profiling section '{}' ends without having begun", c.name);
                    break;
                }
                // Moves the ended name just past the open ones and keeps the others in order: with
                // A, B, C open, ending A gives B, C, A and the count drops to 2. The string of A
                // stays for reuse.
                std::rotate(m_openSamples.begin() + static_cast<std::ptrdiff_t>(i - 1),
                            m_openSamples.begin() + static_cast<std::ptrdiff_t>(i),
                            m_openSamples.begin() + static_cast<std::ptrdiff_t>(m_openSampleCount));
                --m_openSampleCount;
                m_backend->EndSample(c.name);
                break;
            }
        }
    }
}

}  // namespace varno::engine
