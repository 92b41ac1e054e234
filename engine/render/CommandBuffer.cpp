#include "engine/render/CommandBuffer.h"

#include "engine/debug/Log.h"

#include <algorithm>

namespace varno::engine {

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    RenderCommand c;
    c.type = RenderCommandType::GetTemporaryRT;
    c.nameId = nameId;
    c.descriptor = descriptor;
    c.filter = filter;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    RenderCommand c;
    c.type = RenderCommandType::ReleaseTemporaryRT;
    c.nameId = nameId;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         std::shared_ptr<Material> material, int pass) {
    RenderCommand c;
    c.type = RenderCommandType::Blit;
    c.source = source;
    c.dest = dest;
    c.material = std::move(material);
    c.pass = pass;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::BeginSample(std::string name) {
    RenderCommand c;
    c.type = RenderCommandType::BeginSample;
    c.name = std::move(name);
    m_commands.push_back(std::move(c));
}

void CommandBuffer::EndSample(std::string name) {
    RenderCommand c;
    c.type = RenderCommandType::EndSample;
    c.name = std::move(name);
    m_commands.push_back(std::move(c));
}

void CommandBuffer::Append(const CommandBuffer& other) {
    m_commands.insert(m_commands.end(), other.m_commands.begin(), other.m_commands.end());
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
    buffer->SetName(std::string(name));
    pool.inUse.push_back(std::move(buffer));
    return pool.inUse.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& pool = ThePool();
    auto it = std::find_if(pool.inUse.begin(), pool.inUse.end(), [&](const auto& b) { return b.get() == buffer; });
    if (it == pool.inUse.end()) {
        Log::Warning("Command buffer '{}' was not taken from the pool", buffer->name());
        return;
    }
    (*it)->Clear();
    pool.free.push_back(std::move(*it));
    pool.inUse.erase(it);
}

std::size_t CommandBufferPool::FreeCount() { return ThePool().free.size(); }
std::size_t CommandBufferPool::InUseCount() { return ThePool().inUse.size(); }

}  // namespace varno::engine
