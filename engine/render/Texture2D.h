#pragma once
// Texture2D: an image made or changed in code (generated gradients, art drawn at start-up),
// kept as RGBA8 on the CPU with rows from the bottom up, as texture coordinates run.
// Backends upload it when first sampled and again after Apply, which marks the pixels as
// changed (SetPixel alone does not, so many writes cost one upload).
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace varno::engine {

class Texture2D final : public Texture {
public:
    // Transparent black at first; sizes below one pixel throw std::invalid_argument.
    Texture2D(int width, int height);
    static std::shared_ptr<Texture2D> Create(int width, int height);

    // (0, 0) is the bottom-left pixel; outside the texture throws std::out_of_range.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void SetPixel(int x, int y, const Color& color) { SetPixel(x, y, ToColor32(color)); }
    // Rows from the bottom up, width × height × 4 bytes (std::invalid_argument otherwise).
    void SetPixels(std::span<const std::uint8_t> rgba);
    void Fill(Color32 color);
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    // Marks the pixels as changed for the backends.
    void Apply() { Touch(); }

private:
    std::size_t Offset(int x, int y) const;

    std::vector<std::uint8_t> m_pixels;
};

}  // namespace varno::engine
