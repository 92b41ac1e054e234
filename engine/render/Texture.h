#pragma once
// Texture: what materials and global shader values point at. The render model knows its
// size and sampling; a backend keeps its own GPU object for it in the backend slot, which
// is released together with the texture.
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace varno::engine {

// One pixel of 8 bits per channel, as textures are read back.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};
// Rounds each channel of a 0..1 colour (clamped) to 0..255.
Color32 ToColor32(const Color& color);
Color ToColor(const Color32& color);

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode() const { return m_filterMode; }
    void SetFilterMode(FilterMode mode) { m_filterMode = mode; }
    TextureWrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_wrapMode = mode; }

    // Unique per texture in the process, never reused: backends key their caches by it.
    std::uint64_t id() const { return m_id; }
    // Changes whenever the size or the content description changes, so a backend knows to
    // remake its GPU object.
    std::uint64_t version() const { return m_version; }

    // A backend's own data for this texture (a GPU handle with a deleter that frees it).
    const std::shared_ptr<void>& backendData() const { return m_backendData; }
    void SetBackendData(std::shared_ptr<void> data) { m_backendData = std::move(data); }

protected:
    // Sizes below one pixel throw std::invalid_argument.
    Texture(int width, int height);
    void Resize(int width, int height);
    void Touch() { ++m_version; }

private:
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    FilterMode m_filterMode = FilterMode::Bilinear;
    TextureWrapMode m_wrapMode = TextureWrapMode::Repeat;
    std::uint64_t m_id = 0;
    std::uint64_t m_version = 0;
    std::shared_ptr<void> m_backendData;
};

}  // namespace varno::engine
