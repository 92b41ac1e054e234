#pragma once
// Fonts for UI text: TrueType files from content/fonts rendered with stb_truetype into one
// glyph atlas per font and pixel size. Glyphs are rasterised when first drawn, so any
// character the font has works without a fixed character set.
//
// Font names: empty is the default "DejaVuSans"; a bold style picks "<name>-Bold" when
// that file exists. Sizes are whole pixels; an atlas not drawn from for a while is
// dropped, so animated scales do not pile up atlases.
#include "engine/gl/TextLayout.h"

#include <GL/glew.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace varno::engine::gl {

class FontFace;

struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // relative to the pen on the baseline, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;                 // spaces and missing glyphs draw nothing
};

// One font at one pixel size: metrics for layout and an R8 atlas of coverage.
class FontAtlas final : public ITextMetrics {
public:
    FontAtlas(std::shared_ptr<FontFace> face, int pixelSize);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int pixelSize() const { return m_pixelSize; }
    GLuint texture() const { return m_texture; }
    // Rasterises the glyph on first use.
    const GlyphQuad& Glyph(char32_t codepoint);

    float Advance(char32_t codepoint) override;
    float Kerning(char32_t left, char32_t right) override;
    float Ascent() const override { return m_ascent; }
    float Descent() const override { return m_descent; }
    float LineHeight() const override { return m_lineHeight; }

    std::int64_t lastUsedFrame = 0;

private:
    struct Entry {
        GlyphQuad quad;
        float advance = 0.0f;
    };
    Entry& Find(char32_t codepoint);

    std::shared_ptr<FontFace> m_face;
    int m_pixelSize;
    float m_scale;
    float m_ascent, m_descent, m_lineHeight;
    GLuint m_texture = 0;
    int m_atlasSize;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    std::unordered_map<char32_t, Entry> m_glyphs;
};

// The fonts of a renderer, by name, style and size.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when neither the font nor the default font can be read.
    FontAtlas* Get(std::string_view font, FontStyle style, int pixelSize, std::int64_t frame);
    // Drops atlases unused since `frame - keepFrames`.
    void Trim(std::int64_t frame, std::int64_t keepFrames = 300);
    std::size_t AtlasCount() const { return m_atlases.size(); }

private:
    std::shared_ptr<FontFace> Face(const std::string& fileStem);

    std::map<std::string, std::shared_ptr<FontFace>> m_faces;  // by file stem; nullptr: unreadable
    std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> m_atlases;
};

}  // namespace varno::engine::gl
