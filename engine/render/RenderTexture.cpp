/*
 * Holds the size and format of an off-screen image along with an optional CPU copy of its colour,
 * four bytes a pixel. The copy is created by the first write through WritablePixels or Fill and
 * dropped when the size changes. Reading never creates it.
 */
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), m_format(format), m_depthBits(depthBits) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits,
                                                     RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, depthBits, format);
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& d)
    : RenderTexture(d.width, d.height, d.depthBufferBits, d.colorFormat) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(const RenderTextureDescriptor& descriptor) {
    return std::make_shared<RenderTexture>(descriptor);
}

void RenderTexture::SetSize(int width, int height) {
    // Setting the same size again returns early, so the image survives.
    if (width == this->width() && height == this->height()) return;
    Resize(width, height);
    // Clearing alone would keep the old capacity; the shrink asks for that memory back.
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

std::vector<std::uint8_t>& RenderTexture::WritablePixels() {
    // Widening before multiplying avoids int overflow on large textures. A 4x2 texture needs 32
    // bytes.
    std::size_t bytes = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4;
    // Refills with zeros only when the size is wrong, so a later call keeps the image already
    // there.
    if (m_pixels.size() != bytes) m_pixels.assign(bytes, 0);
    return m_pixels;
}

void RenderTexture::Fill(Color32 color) {
    std::vector<std::uint8_t>& pixels = WritablePixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
}

Color32 RenderTexture::GetPixel(int x, int y) const {
    // Tested before the empty case, so a bad coordinate throws even when there is no copy.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range(fmt::format("Pixel ({}, {}) is outside the {}x{} texture", x, y, width(), height()));
    if (m_pixels.empty()) return {};
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)) * 4;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

}  // namespace varno::engine
