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
#include <unordered_map>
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
    RenderTexture* Resolve(const RenderTargetIdentifier& id, bool& ok) const;
    void RunPass(ScriptableRenderPass& pass);

    RenderTexturePool m_pool;
    std::unordered_map<int, std::shared_ptr<RenderTexture>> m_temporaries;
    std::vector<ScriptableRenderPass*> m_passes;
    std::size_t m_next = 0;
    RenderingData m_data;
    RenderFrame* m_frame = nullptr;
    IRenderer* m_backend = nullptr;
    std::vector<std::string> m_openSamples;
};

}  // namespace varno::engine
