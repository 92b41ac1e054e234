/*
 * Holds the size rules and identity shared by textures, and the conversions between float and
 * 8-bit colours.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace varno::engine {
namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{0};
    // Counts up before returning, so the first texture gets 1 and 0 is left unused.
    return ++next;
}

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the result within a byte: 0.5 gives 127.5, which rounds to 128, and 1.7
    // gives 255.
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument(fmt::format("A texture needs at least one pixel, not {}x{}", width, height));
}

}  // namespace

Color32 ToColor32(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

Color ToColor(const Color32& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

Texture::Texture(int width, int height) : m_id(NextTextureId()) {
    CheckSize(width, height);
    m_width = width;
    m_height = height;
}

void Texture::Resize(int width, int height) {
    // Checked before anything is assigned, so a refused size leaves the texture unchanged.
    CheckSize(width, height);
    m_width = width;
    m_height = height;
    Touch();
}

}  // namespace varno::engine
