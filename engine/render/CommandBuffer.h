#pragma once
// CommandBuffer: a recorded list of rendering commands that a render pass hands to the
// pipeline (ScriptableRenderContext::ExecuteCommandBuffer, or the buffer the pipeline
// gives OnCameraSetup and OnCameraCleanup). Recording does nothing by itself: the
// RenderSystem resolves the targets and the backend carries the commands out.
//
// Commands:
//   GetTemporaryRT(id, desc, filter)  a render texture of that description from the pool,
//                                     addressed as RenderTargetIdentifier(id) until
//                                     released (at the latest when the camera is done);
//   ReleaseTemporaryRT(id)            back to the pool;
//   Blit(source, dest, material, pass) copies source into dest, through the material's
//                                     shader when one is given (the source is its
//                                     "_MainTex");
//   BeginSample(name) / EndSample(name) a named profiling section around what is between.
//
// CommandBufferPool keeps cleared buffers for reuse, so a pass that takes one per frame
// does not allocate once it has settled. Main thread only, like the rest of rendering.
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Material;

enum class RenderCommandType { GetTemporaryRT, ReleaseTemporaryRT, Blit, BeginSample, EndSample };

struct RenderCommand {
    RenderCommandType type = RenderCommandType::Blit;
    int nameId = 0;                     // temporaries
    RenderTextureDescriptor descriptor;  // GetTemporaryRT
    FilterMode filter = FilterMode::Point;
    RenderTargetIdentifier source, dest;  // Blit
    std::shared_ptr<Material> material;   // Blit; none copies
    int pass = 0;
    std::string name;  // samples
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = "") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string_view name) { m_name.assign(name); }

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
              std::shared_ptr<Material> material = nullptr, int pass = 0);
    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

    std::span<const RenderCommand> commands() const { return {m_commands.data(), m_count}; }
    bool empty() const { return m_count == 0; }
    // Forgets the commands and what they hold, keeping their room: a buffer filled every
    // frame allocates nothing once it has settled.
    void Clear();
    // Appends a copy of every command of `other` (contexts keep what they were given).
    void Append(const CommandBuffer& other);

private:
    // The next command, as a default one, in a kept slot where there is one.
    RenderCommand& Add(RenderCommandType type);

    std::string m_name;
    std::vector<RenderCommand> m_commands;  // the first m_count are recorded
    std::size_t m_count = 0;
};

class CommandBufferPool {
public:
    // A cleared buffer with that name, owned by the pool until released.
    static CommandBuffer* Get(std::string_view name = "");
    // Clears the buffer and keeps it for the next Get; nullptr is ignored.
    static void Release(CommandBuffer* buffer);
    // Buffers waiting for reuse, and buffers handed out and not yet released.
    static std::size_t FreeCount();
    static std::size_t InUseCount();
};

}  // namespace varno::engine
