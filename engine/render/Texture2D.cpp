/*
 * Keeps an image as one flat byte array, four bytes per pixel, whose length is fixed at
 * construction. Single-pixel access goes through Offset for its bounds check, and none of the
 * writes here raise the version.
 */
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine {

// The base constructor runs first and rejects sizes below one, so the byte count is never worked
// out from a negative number.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), m_pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) { return std::make_shared<Texture2D>(width, height); }

std::size_t Texture2D::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range(fmt::format("Pixel ({}, {}) is outside the {}x{} texture '{}'", x, y, width(), height(), name()));
    // Widened before multiplying, so large images do not overflow int. In a texture 4 wide, pixel
    // (1, 2) starts at (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * width() + x) * 4;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    const std::size_t i = Offset(x, y);
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    const std::size_t i = Offset(x, y);
    m_pixels[i] = color.r;
    m_pixels[i + 1] = color.g;
    m_pixels[i + 2] = color.b;
    m_pixels[i + 3] = color.a;
}

void Texture2D::SetPixels(std::span<const std::uint8_t> rgba) {
    // An exact match keeps the array length in step with the size, which Offset relies on.
    if (rgba.size() != m_pixels.size())
        throw std::invalid_argument(fmt::format("Texture '{}' needs {} bytes of pixels, not {}", name(), m_pixels.size(), rgba.size()));
    m_pixels.assign(rgba.begin(), rgba.end());
}

void Texture2D::Fill(Color32 color) {
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = color.r;
        m_pixels[i + 1] = color.g;
        m_pixels[i + 2] = color.b;
        m_pixels[i + 3] = color.a;
    }
}

}  // namespace varno::engine
