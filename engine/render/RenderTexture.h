#pragma once
// RenderTexture: an off-screen image that a camera renders into and shaders sample.
//
// Besides its description (size, colour format, depth-buffer bits) it carries a CPU copy of
// its colour as RGBA8, rows from the bottom up (as texture coordinates run): the null
// renderer keeps the image there, and a GPU backend fills it when asked to read the texture
// back (IRenderer::ReadPixels). It is empty until some backend has written it.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varno::engine {

enum class RenderTextureFormat {
    Default,   // the platform's low-dynamic-range colour format (ARGB32 here)
    ARGB32,
    ARGBHalf,  // 16-bit float channels
    R8,
    RHalf,
};

// What a render texture is made of; passes ask for temporaries of a camera's description.
struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int depthBufferBits = 0;
    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Texture {
public:
    // `depthBits` 0 means no depth buffer. Sizes below one pixel throw std::invalid_argument.
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::Default);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0,
                                                 RenderTextureFormat format = RenderTextureFormat::Default);

    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    static std::shared_ptr<RenderTexture> Create(const RenderTextureDescriptor& descriptor);

    RenderTextureFormat format() const { return m_format; }
    RenderTextureDescriptor descriptor() const { return {width(), height(), m_format, m_depthBits}; }
    int depthBits() const { return m_depthBits; }
    // A new size drops the CPU copy.
    void SetSize(int width, int height);

    // --- the CPU copy ---
    bool HasPixels() const { return !m_pixels.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    // For backends: the copy sized width × height × 4 (transparent black when new).
    std::vector<std::uint8_t>& WritablePixels();
    void Fill(Color32 color);
    // (0, 0) is the bottom-left pixel; outside the texture throws std::out_of_range.
    // Transparent black while there is no CPU copy.
    Color32 GetPixel(int x, int y) const;

private:
    RenderTextureFormat m_format;
    int m_depthBits;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace varno::engine
