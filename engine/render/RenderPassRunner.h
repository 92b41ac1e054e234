#pragma once
// RenderPassRunner: the RenderSystem's part that runs a camera's render passes (see
// ScriptableRenderPass.h) and carries out their command buffers: it resolves render
// target identifiers (temporaries from its pool, the camera target of the frame) and
// hands blits and profiling sections to the backend.
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ScriptableRenderPass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varno::engine {

class Camera;
class IRenderer;
struct RenderFrame;

class RenderPassRunner final : public RenderPassSchedule {
public:
    // Before the backend draws `camera` into `frame`: queues the passes of the camera's
    // renderer and runs their OnCameraSetup. False (and nothing to do) without passes;
    // otherwise `frame.passes` points here until EndCamera.
    bool BeginCamera(Camera& camera, RenderFrame& frame, IRenderer& backend);
    void RunUpTo(RenderPassEvent reached) override;
    // After the backend drew the camera: runs passes it did not reach, then every
    // OnCameraCleanup, then releases the temporaries still held.
    void EndCamera();

    // Carries out one buffer's commands for the camera being drawn.
    void Execute(const CommandBuffer& buffer);

    const RenderTexturePool& pool() const { return m_pool; }
    // The temporary held under a property identifier, or nullptr.
    RenderTexture* Temporary(int nameId) const;

private:
    using HeldTemporary = std::pair<int, std::shared_ptr<RenderTexture>>;

    RenderTexture* Resolve(const RenderTargetIdentifier& id, bool& ok) const;
    void RunPass(ScriptableRenderPass& pass);
    std::vector<HeldTemporary>::iterator FindTemporary(int nameId);
    void EndOpenSamples();

    // Everything below is kept from camera to camera, so that passes which do the same
    // every frame cost no allocation once they have settled.
    RenderTexturePool m_pool;
    std::vector<HeldTemporary> m_temporaries;  // by property identifier; a camera holds few
    std::vector<ScriptableRenderPass*> m_passes;
    std::size_t m_next = 0;
    RenderingData m_data;
    RenderFrame* m_frame = nullptr;
    IRenderer* m_backend = nullptr;
    ScriptableRenderContext m_context{[this](const CommandBuffer& buffer) { Execute(buffer); }};
    std::vector<std::string> m_openSamples;  // the first m_openSampleCount are open
    std::size_t m_openSampleCount = 0;
};

}  // namespace varno::engine
