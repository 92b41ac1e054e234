#pragma once
// RenderTexturePool: the render textures behind CommandBuffer::GetTemporaryRT. A released
// texture waits for the next request of the same description (its image is kept: a
// temporary's content is undefined until drawn), and textures left unused for a while
// are dropped so a changed camera size does not pile up old ones.
#include "engine/render/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varno::engine {

class RenderTexturePool {
public:
    // Frames a released texture is kept without being asked for again.
    static constexpr std::int64_t kMaxIdleFrames = 120;

    std::shared_ptr<RenderTexture> Get(const RenderTextureDescriptor& descriptor, FilterMode filter,
                                       std::int64_t frame);
    void Release(std::shared_ptr<RenderTexture> texture, std::int64_t frame);
    // Drops textures released more than kMaxIdleFrames before `frame`.
    void Trim(std::int64_t frame);
    std::size_t freeCount() const { return m_free.size(); }

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        std::int64_t releasedAt = 0;
    };
    std::vector<Entry> m_free;
};

}  // namespace varno::engine
