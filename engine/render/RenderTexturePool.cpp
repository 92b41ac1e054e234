/*
 * Recycles render textures through a list of idle ones. Get takes a match out of the list or
 * creates one, Release puts it back with its frame number, and Trim drops the stale ones. Textures
 * handed out are not tracked here.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>

namespace varno::engine {

std::shared_ptr<RenderTexture> RenderTexturePool::Get(const RenderTextureDescriptor& descriptor, FilterMode filter,
                                                      std::int64_t /*frame*/) {
    auto it = std::find_if(m_free.begin(), m_free.end(),
                           [&](const Entry& e) { return e.texture->descriptor() == descriptor; });
    std::shared_ptr<RenderTexture> texture;
    if (it != m_free.end()) {
        texture = std::move(it->texture);
        m_free.erase(it);
    } else {
        texture = RenderTexture::Create(descriptor);
        texture->SetName("TemporaryRenderTexture");
        texture->SetWrapMode(TextureWrapMode::Clamp);
    }
    // The filter is not part of the match, so a reused texture needs it set again.
    texture->SetFilterMode(filter);
    return texture;
}

void RenderTexturePool::Release(std::shared_ptr<RenderTexture> texture, std::int64_t frame) {
    if (texture) m_free.push_back({std::move(texture), frame});
}

void RenderTexturePool::Trim(std::int64_t frame) {
    // A texture released at frame 10 is kept at frame 130 and dropped at 131.
    std::erase_if(m_free, [&](const Entry& e) { return frame - e.releasedAt > kMaxIdleFrames; });
}

}  // namespace varno::engine
