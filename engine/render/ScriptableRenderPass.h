#pragma once
// Render passes: code that joins a camera's drawing at a chosen moment of the frame.
//
// A pass is queued for one camera frame by a renderer feature (ScriptableRenderer.h).
// For each camera frame the RenderSystem then calls, for every queued pass in ascending
// RenderPassEvent (ties in queue order):
//   OnCameraSetup(cmd, data)     before the camera draws; `cmd` is carried out at once;
//   Execute(context, data)       when the backend reaches the pass's event; the buffers
//                                given to context.ExecuteCommandBuffer are carried out
//                                when Execute returns (or at context.Submit());
//   OnCameraCleanup(cmd)         after the camera has drawn; `cmd` is carried out at once.
// A backend that does not report an event runs the pass at the next event it reports, at
// the latest when the camera is done, so every queued pass runs once per camera frame.
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varno::engine {

class Camera;
class ScriptableRenderer;

// When in a camera's drawing a pass runs. The numbers leave room for events in between.
enum class RenderPassEvent : int {
    BeforeRendering = 0,               // before the target is cleared
    BeforeRenderingOpaques = 250,      // after clearing
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,  // transparent meshes and particles drawn
    AfterRendering = 1000,             // everything of the camera drawn, its canvases too
};

struct CameraData {
    Camera* camera = nullptr;
    // What the camera draws into: its render texture's description, or the screen's size
    // in the default colour format with a 24-bit depth buffer.
    RenderTextureDescriptor cameraTargetDescriptor;
    // The camera's render texture, or none when it draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;
};

struct RenderingData {
    CameraData cameraData;
    ScriptableRenderer* renderer = nullptr;
    std::int64_t frameCount = 0;
};

// Collects a pass's command buffers and carries them out on Submit.
class ScriptableRenderContext {
public:
    using Executor = std::function<void(const CommandBuffer&)>;
    explicit ScriptableRenderContext(Executor executor) : m_executor(std::move(executor)) {}
    ScriptableRenderContext(const ScriptableRenderContext&) = delete;
    ScriptableRenderContext& operator=(const ScriptableRenderContext&) = delete;

    // Copies the buffer's commands, so the caller may clear or release it right away.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // Carries out every buffer given so far, in order.
    void Submit();
    // Drops the buffers given so far without carrying them out.
    void Clear();
    std::size_t pendingCount() const { return m_pendingCount; }

private:
    Executor m_executor;
    std::vector<CommandBuffer> m_pending;  // the first m_pendingCount are given
    std::size_t m_pendingCount = 0;
};

// What a backend calls at each event it reaches while drawing a camera (RenderFrame::RunPasses).
class RenderPassSchedule {
public:
    virtual ~RenderPassSchedule() = default;
    // Runs every queued pass whose event is at or before `reached` and has not run yet.
    virtual void RunUpTo(RenderPassEvent reached) = 0;
};

class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, const RenderingData& /*renderingData*/) {}
    virtual void Execute(ScriptableRenderContext& context, const RenderingData& renderingData) = 0;
    // A pointer, so a pass can refuse a missing buffer; the pipeline always gives one.
    virtual void OnCameraCleanup(CommandBuffer* /*cmd*/) {}
};

}  // namespace varno::engine
