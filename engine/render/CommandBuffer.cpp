/*
 * Records rendering commands into slots that outlive a Clear, and lends whole buffers out of one
 * shared pool. Each single-command method takes its slot from Add and fills in the fields its
 * command uses. A buffer moves from the free list to the in-use list on Get and back, cleared, on
 * Release.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/debug/Log.h"

#include <algorithm>

namespace varno::engine {

// Slots from m_count on hold default values, because Clear resets the ones it gives up, so only
// the type is set here. The reference lasts until the next Add, which may reallocate the vector.
RenderCommand& CommandBuffer::Add(RenderCommandType type) {
    if (m_count == m_commands.size()) m_commands.emplace_back();
    RenderCommand& c = m_commands[m_count++];
    c.type = type;
    return c;
}

void CommandBuffer::Clear() {
    // Back to default commands, the sample names keeping their room.
    for (std::size_t i = 0; i < m_count; ++i) {
        RenderCommand& c = m_commands[i];
        // Assigning a default command would discard the string's room, so the string is moved out
        // first. The assignment also drops the material reference.
        std::string name = std::move(c.name);
        name.clear();
        c = RenderCommand{};
        c.name = std::move(name);
    }
    m_count = 0;
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    RenderCommand& c = Add(RenderCommandType::GetTemporaryRT);
    c.nameId = nameId;
    c.descriptor = descriptor;
    c.filter = filter;
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) { Add(RenderCommandType::ReleaseTemporaryRT).nameId = nameId; }

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         std::shared_ptr<Material> material, int pass) {
    RenderCommand& c = Add(RenderCommandType::Blit);
    c.source = source;
    c.dest = dest;
    c.material = std::move(material);
    c.pass = pass;
}

void CommandBuffer::BeginSample(std::string_view name) { Add(RenderCommandType::BeginSample).name.assign(name); }

void CommandBuffer::EndSample(std::string_view name) { Add(RenderCommandType::EndSample).name.assign(name); }

void CommandBuffer::Append(const CommandBuffer& other) {
    for (const RenderCommand& c : other.commands()) Add(c.type) = c;
}

namespace {

struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> free;
    std::vector<std::unique_ptr<CommandBuffer>> inUse;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& pool = ThePool();
    std::unique_ptr<CommandBuffer> buffer;
    if (pool.free.empty()) {
        buffer = std::make_unique<CommandBuffer>();
    } else {
        buffer = std::move(pool.free.back());
        pool.free.pop_back();
    }
    buffer->SetName(name);
    // The caller's raw pointer stays valid while this list grows, since only the unique_ptr moves.
    pool.inUse.push_back(std::move(buffer));
    return pool.inUse.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& pool = ThePool();
    auto it = std::find_if(pool.inUse.begin(), pool.inUse.end(), [&](const auto& b) { return b.get() == buffer; });
    // A second Release of a buffer already in the free list ends here too, so it cannot be listed
    // twice.
    if (it == pool.inUse.end()) {
        Log::Warning("Command buffer '{}' was not taken from the pool", buffer->name());
        return;
    }
    (*it)->Clear();
    // The moved-from entry is null, so erasing it destroys no buffer.
    pool.free.push_back(std::move(*it));
    pool.inUse.erase(it);
}

std::size_t CommandBufferPool::FreeCount() { return ThePool().free.size(); }
std::size_t CommandBufferPool::InUseCount() { return ThePool().inUse.size(); }

}  // namespace varno::engine
