/*
 * Turns characters into textured quads and scaled metrics. A lookup by name, style and size
 * resolves a font file, then finds or builds the atlas for that size; the atlas measures and
 * rasterises a glyph the first time its quad or advance is asked for, and answers from its cache
 * afterwards. Atlases of different sizes share one loaded face. Building an atlas, meeting a new
 * glyph and destroying an atlas all issue GL calls, so the context must be current for each of
 * them.
 */
#include "engine/gl/FontAtlas.h"

#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace varno::engine::gl {

constexpr const char* kDefaultFont = "DejaVuSans";

// A TrueType file in memory.
class FontFace {
public:
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // alive and unmoved as long as `info` is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// Gives nullptr when the file cannot be opened, is empty or is refused by stb_truetype. The face
// is on the heap before it is initialised, so the pointer held in `info` stays good when the face
// is handed on.
std::shared_ptr<FontFace> ReadFace(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto face = std::make_shared<FontFace>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->bytes.empty() ||
        !stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0)))
        return nullptr;
    return face;
}

}  // namespace

FontAtlas::FontAtlas(std::shared_ptr<FontFace> face, int pixelSize)
    : m_face(std::move(face)), m_pixelSize(pixelSize) {
    // The pixel size is that of the em square, not the height from ascent to descent.
    m_scale = stbtt_ScaleForMappingEmToPixels(&m_face->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_face->info, &ascent, &descent, &gap);
    m_ascent = ascent * m_scale;
    // Fonts give the descent as a negative number; it is kept positive here. With ascent 1900,
    // descent -500, gap 0 and scale 0.01 the results are 19, 5 and a line height of 24.
    m_descent = -descent * m_scale;
    m_lineHeight = (ascent - descent + gap) * m_scale;
    // Room for a few hundred glyphs at this size (a language's letters, digits and signs).
    m_atlasSize = pixelSize <= 32 ? 512 : pixelSize <= 80 ? 1024 : 2048;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Cleared explicitly, since linear filtering at a glyph's edge also reads the unused texels
    // around it.
    std::vector<unsigned char> zero(static_cast<std::size_t>(m_atlasSize) * m_atlasSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_atlasSize, m_atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &m_texture); }

// A glyph without an outline, or one that finds no room, is cached too: it keeps its advance but
// its quad stays invisible. References stay valid as the map grows, because unordered_map never
// moves its elements.
FontAtlas::Entry& FontAtlas::Find(char32_t codepoint) {
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) return it->second;
    Entry entry;
    const stbtt_fontinfo& info = m_face->info;
    int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // If the font lacks '?' as well, index 0 remains, which is the font's own missing-glyph shape.
    if (glyph == 0 && codepoint != U'?') glyph = stbtt_FindGlyphIndex(&info, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    entry.advance = advance * m_scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, m_scale, m_scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && w + 2 < m_atlasSize && h + 2 < m_atlasSize) {
        // Glyphs are packed in rows with one texel between them. In a 512 atlas, a glyph 30 wide
        // at pen 490 reaches 521, so it opens a new row below the tallest glyph of the current
        // one.
        if (m_penX + w + 1 >= m_atlasSize) {
            m_penX = 1;
            m_penY += m_rowHeight + 1;
            m_rowHeight = 0;
        }
        if (m_penY + h + 1 < m_atlasSize) {
            std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
            stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, m_scale, m_scale, glyph);
            glBindTexture(GL_TEXTURE_2D, m_texture);
            // Rows are packed tightly; the default alignment of 4 would skew any glyph whose width
            // is not a multiple of four.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, m_penX, m_penY, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
            const float s = 1.0f / static_cast<float>(m_atlasSize);
            GlyphQuad& q = entry.quad;
            // Bitmap rows run downwards from y0 (above the baseline is negative in stb).
            q.x0 = static_cast<float>(x0);
            q.x1 = static_cast<float>(x1);
            // A box from y0 = -12 to y1 = 3 becomes a quad from -3 to 12.
            q.y0 = static_cast<float>(-y1);
            q.y1 = static_cast<float>(-y0);
            q.u0 = m_penX * s;
            q.u1 = (m_penX + w) * s;
            q.v0 = (m_penY + h) * s;  // bottom of the glyph is the last bitmap row
            q.v1 = m_penY * s;
            q.visible = true;
            m_penX += w + 1;
            m_rowHeight = std::max(m_rowHeight, h);
        }
    }
    return m_glyphs.emplace(codepoint, entry).first->second;
}

const GlyphQuad& FontAtlas::Glyph(char32_t codepoint) { return Find(codepoint).quad; }
float FontAtlas::Advance(char32_t codepoint) { return Find(codepoint).advance; }

float FontAtlas::Kerning(char32_t left, char32_t right) {
    return stbtt_GetCodepointKernAdvance(&m_face->info, static_cast<int>(left), static_cast<int>(right)) * m_scale;
}

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

// Failures are cached as nullptr, so a missing file is looked for only once.
std::shared_ptr<FontFace> FontLibrary::Face(const std::string& fileStem) {
    if (auto it = m_faces.find(fileStem); it != m_faces.end()) return it->second;
    auto face = ReadFace(ContentPath("fonts/" + fileStem + ".ttf"));
    m_faces.emplace(fileStem, face);
    return face;
}

FontAtlas* FontLibrary::Get(std::string_view font, FontStyle style, int pixelSize, std::int64_t frame) {
    std::string stem = font.empty() ? kDefaultFont : std::string(font);
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    std::shared_ptr<FontFace> face = bold ? Face(stem + "-Bold") : nullptr;
    // The stem is part of the atlas key, so bold and regular text of one size get separate
    // atlases.
    if (face) stem += "-Bold";
    if (!face) face = Face(stem);
    if (!face && stem != kDefaultFont) {
        Log::Warning("Font '{}' not found; using {}", stem, kDefaultFont);
        // Filing the default face under the missing name makes later requests succeed at once,
        // without another warning.
        m_faces[stem] = Face(kDefaultFont);
        face = m_faces[stem];
    }
    if (!face) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(stem, pixelSize);
    auto it = m_atlases.find(key);
    if (it == m_atlases.end()) it = m_atlases.emplace(key, std::make_unique<FontAtlas>(face, pixelSize)).first;
    it->second->lastUsedFrame = frame;
    return it->second.get();
}

// With frame 1000 and keepFrames 300, an atlas last used in 699 goes and one used in 700 stays.
// Pointers from Get to a dropped atlas dangle.
void FontLibrary::Trim(std::int64_t frame, std::int64_t keepFrames) {
    std::erase_if(m_atlases, [&](const auto& entry) { return entry.second->lastUsedFrame < frame - keepFrames; });
}

}  // namespace varno::engine::gl
