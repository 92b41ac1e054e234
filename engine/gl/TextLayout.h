#pragma once
// TextLayout: where the glyphs of a label go inside its rectangle - words wrapped to the
// width (a word longer than a line is broken), lines placed by the label's alignment,
// explicit line breaks kept. Pure arithmetic over a font's metrics, so it is the same on
// every backend and testable without a GPU.
//
// Coordinates are pixels from the rectangle's bottom left, y up; a glyph's position is
// its pen position on the baseline.
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine::gl {

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // At the size being laid out, in pixels.
    virtual float Advance(char32_t codepoint) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
    virtual float Ascent() const = 0;      // above the baseline, positive
    virtual float Descent() const = 0;     // below the baseline, positive
    virtual float LineHeight() const = 0;  // baseline to baseline
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct TextLine {
    std::size_t begin = 0, end = 0;  // code points [begin, end), trailing spaces excluded
    float width = 0.0f;
};

struct TextLines {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    int lineCount = 0;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // from the first line's top to the last line's bottom
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The same, written over `out` (labels are laid out every frame: this allocates nothing once
// `out` has grown).
void DecodeUtf8(std::string_view text, std::u32string& out);

TextLines LayoutText(std::u32string_view text, ITextMetrics& metrics, float width, float height, TextAnchor alignment);
// The same, written over `lines`.
void LayoutText(std::u32string_view text, ITextMetrics& metrics, float width, float height, TextAnchor alignment,
                TextLines& lines);

}  // namespace varno::engine::gl
