#include "engine/render/RenderPassRunner.h"

#include "engine/debug/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
        data.cameraTargetDescriptor.width = std::max(1, static_cast<int>(std::lround(size.x)));
        data.cameraTargetDescriptor.height = std::max(1, static_cast<int>(std::lround(size.y)));
        data.cameraTargetDescriptor.depthBufferBits = 24;
    }
    return data;
}

}  // namespace

bool RenderPassRunner::BeginCamera(Camera& camera, RenderFrame& frame, IRenderer& backend) {
    ScriptableRenderer* renderer = camera.scriptableRenderer().get();
    if (!renderer) return false;
    m_data = {};
    m_data.cameraData = MakeCameraData(camera);
    m_data.renderer = renderer;
    m_data.frameCount = frame.frameCount;
    m_frame = &frame;
    m_backend = &backend;
    SafeInvoke("adding render passes", [&] { renderer->SetupRenderPasses(m_data); });
    m_passes.assign(renderer->activeRenderPassQueue().begin(), renderer->activeRenderPassQueue().end());
    renderer->ClearQueue();
    m_next = 0;
    if (m_passes.empty()) {
        m_frame = nullptr;
        return false;
    }
    for (ScriptableRenderPass* pass : m_passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("OnCameraSetup");
        SafeInvoke("setting up a render pass", [&] { pass->OnCameraSetup(*cmd, m_data); });
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    frame.passes = this;
    return true;
}

void RenderPassRunner::RunPass(ScriptableRenderPass& pass) {
    ScriptableRenderContext context([this](const CommandBuffer& buffer) { Execute(buffer); });
    SafeInvoke("executing a render pass", [&] {
        pass.Execute(context, m_data);
        context.Submit();
    });
}

void RenderPassRunner::RunUpTo(RenderPassEvent reached) {
    while (m_next < m_passes.size() &&
           static_cast<int>(m_passes[m_next]->renderPassEvent) <= static_cast<int>(reached))
        RunPass(*m_passes[m_next++]);
}

void RenderPassRunner::EndCamera() {
    if (!m_frame) return;
    while (m_next < m_passes.size()) RunPass(*m_passes[m_next++]);
    for (ScriptableRenderPass* pass : m_passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("OnCameraCleanup");
        SafeInvoke("cleaning up a render pass", [&] { pass->OnCameraCleanup(cmd); });
        Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    // Sections left open would nest every later frame inside them.
    while (!m_openSamples.empty()) {
        m_backend->EndSample(m_openSamples.back());
        m_openSamples.pop_back();
    }
    for (auto& [id, texture] : m_temporaries) m_pool.Release(std::move(texture), m_data.frameCount);
    m_temporaries.clear();
    m_pool.Trim(m_data.frameCount);
    m_frame->passes = nullptr;
    m_frame = nullptr;
    m_passes.clear();
    m_data = {};
}

RenderTexture* RenderPassRunner::Temporary(int nameId) const {
    auto it = m_temporaries.find(nameId);
    return it == m_temporaries.end() ? nullptr : it->second.get();
}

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
                if (auto it = m_temporaries.find(c.nameId); it != m_temporaries.end())
                    m_pool.Release(std::move(it->second), m_data.frameCount);
                m_temporaries[c.nameId] = m_pool.Get(c.descriptor, c.filter, m_data.frameCount);
                break;
            }
            case RenderCommandType::ReleaseTemporaryRT:
                if (auto it = m_temporaries.find(c.nameId); it != m_temporaries.end()) {
                    m_pool.Release(std::move(it->second), m_data.frameCount);
                    m_temporaries.erase(it);
                }
                break;
            case RenderCommandType::Blit: {
                bool sourceOk = false, destOk = false;
                RenderTexture* source = Resolve(c.source, sourceOk);
                RenderTexture* dest = Resolve(c.dest, destOk);
                if (!sourceOk || !destOk) break;
                m_backend->Blit(source, dest, c.material.get(), c.pass, *m_frame);
                break;
            }
            case RenderCommandType::BeginSample:
                m_openSamples.push_back(c.name);
                m_backend->BeginSample(c.name);
                break;
            case RenderCommandType::EndSample:
                if (auto it = std::find(m_openSamples.rbegin(), m_openSamples.rend(), c.name);
                    it != m_openSamples.rend()) {
                    m_openSamples.erase(std::next(it).base());
                    m_backend->EndSample(c.name);
                } else {
                    Log::Warning("Profiling section '{}' ends without having begun", c.name);
                }
                break;
        }
    }
}

}  // namespace varno::engine
