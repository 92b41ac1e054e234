#include "engine/render/CpuBlit.h"

#include "engine/render/IRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varno::engine {
namespace {

// `texture`'s colour resampled to width x height (nearest texel), black where it has none.
std::vector<std::uint8_t> Sample(const RenderTexture* texture, int width, int height) {
    if (texture && texture->HasPixels() && texture->width() == width && texture->height() == height)
        return texture->pixels();  // the common case of passes: same size, a straight copy
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4, 0);
    if (!texture || !texture->HasPixels()) return out;
    const auto& in = texture->pixels();
    const int sw = texture->width(), sh = texture->height();
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(sh - 1, y * sh / height);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(sw - 1, x * sw / width);
            const std::size_t s = (static_cast<std::size_t>(sy) * sw + sx) * 4;
            const std::size_t d = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(s), 4, out.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
    return out;
}

}  // namespace

void CpuBlit(RenderTexture* source, RenderTexture* dest, const Material* material) {
    if (!dest) return;
    const int w = dest->width(), h = dest->height();
    // Everything is read before the destination is written, so source and material
    // textures may be the destination itself.
    std::vector<std::uint8_t> result = Sample(source, w, h);
    if (material) {
        for (const auto& [name, value] : material->textures()) {
            const auto* extra = dynamic_cast<const RenderTexture*>(value.texture.get());
            if (!extra) continue;
            const std::vector<std::uint8_t> other = Sample(extra, w, h);
            for (std::size_t i = 0; i < result.size(); ++i) result[i] = std::max(result[i], other[i]);
        }
    }
    dest->WritablePixels() = std::move(result);
}

void IRenderer::Blit(RenderTexture* source, RenderTexture* dest, const Material* material, int /*pass*/,
                     const RenderFrame& /*frame*/) {
    CpuBlit(source, dest, material);
}

void IRenderer::ClearTarget(RenderTexture* target, const Color& color) {
    if (target) target->Fill(ToColor32(color));
}

}  // namespace varno::engine
