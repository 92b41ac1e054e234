/*
 * Turns UTF-8 into code points and places them as lines of glyphs in a box. LayoutText splits the
 * text at line breaks, hands the pieces to WrapParagraph, which appends index ranges with measured
 * widths, and then walks those ranges to set pen positions. Measuring and placing must add up
 * advances and kerning alike, or aligned lines drift.
 */
#include "engine/gl/TextLayout.h"

#include <algorithm>

namespace varno::engine::gl {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Kerning is added just between pairs inside the range, so a line's width doesn't depend on the
// character after its end.
float Measure(std::u32string_view text, std::size_t begin, std::size_t end, ITextMetrics& m) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += m.Advance(text[i]);
        if (i + 1 < end) w += m.Kerning(text[i], text[i + 1]);
    }
    return w;
}

// Greedy wrapping of one paragraph (no line breaks inside).
void WrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float width, ITextMetrics& m,
                   std::vector<TextLine>& lines) {
    std::size_t lineStart = begin;
    while (lineStart < end && IsSpace(text[lineStart]) && lineStart != begin) ++lineStart;
    // An empty paragraph still yields one line of zero width, which keeps blank lines and
    // guarantees LayoutText at least one line.
    if (lineStart >= end) {
        lines.push_back(TextLine{begin, begin, 0.0f});
        return;
    }
    while (lineStart < end) {
        std::size_t lastFit = lineStart;  // end of the last word that fits
        std::size_t i = lineStart;
        float lineWidth = 0.0f;
        while (i < end) {
            std::size_t wordEnd = i;
            while (wordEnd < end && IsSpace(text[wordEnd])) ++wordEnd;
            while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
            // Measured again from the line's start instead of summing word widths, so spaces and
            // kerning across word borders count. The 0.01 slack absorbs float rounding.
            float w = Measure(text, lineStart, wordEnd, m);
            if (w > width + 0.01f && lastFit > lineStart) break;
            if (w > width + 0.01f) {
                // One word wider than the line: break it where it stops fitting.
                std::size_t cut = lineStart + 1;
                while (cut < wordEnd && Measure(text, lineStart, cut + 1, m) <= width + 0.01f) ++cut;
                // The cut lies at least one code point past lineStart, so even a glyph wider than
                // the line is taken and the outer loop moves on.
                lastFit = cut;
                lineWidth = Measure(text, lineStart, cut, m);
                break;
            }
            lastFit = wordEnd;
            lineWidth = w;
            i = wordEnd;
        }
        std::size_t trimmed = lastFit;
        while (trimmed > lineStart && IsSpace(text[trimmed - 1])) --trimmed;
        // The stored width must match the trimmed range, since centre and right alignment use it,
        // so it is measured anew when spaces were dropped.
        lines.push_back(TextLine{lineStart, trimmed, trimmed == lastFit ? lineWidth : Measure(text, lineStart, trimmed, m)});
        lineStart = lastFit;
        while (lineStart < end && IsSpace(text[lineStart])) ++lineStart;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // Number of bytes after the lead byte, or -1 for a byte that can't start a sequence. For
        // example 0xC3 0xA9 has one: 0x03 shifted by 6 and joined with 0x29 gives U+00E9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            if (extra != 0) {  // a stray continuation byte, or a sequence cut short
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

TextLines LayoutText(std::u32string_view text, ITextMetrics& metrics, float width, float height, TextAnchor alignment) {
    TextLines result;
    LayoutText(text, metrics, width, height, alignment, result);
    return result;
}

void LayoutText(std::u32string_view text, ITextMetrics& metrics, float width, float height, TextAnchor alignment,
                TextLines& result) {
    std::vector<TextLine>& lines = result.lines;
    lines.clear();
    result.glyphs.clear();
    result.width = 0.0f;
    std::size_t start = 0;
    // Running up to i == text.size() closes the last paragraph, which no line break ends; text
    // ending in a break gets a further empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t end = i;
            if (end > start && text[end - 1] == U'\r') --end;
            WrapParagraph(text, start, end, std::max(width, 1.0f), metrics, lines);
            start = i + 1;
        }
    }

    result.lineCount = static_cast<int>(lines.size());
    const float lineHeight = metrics.LineHeight();
    result.height = metrics.Ascent() + metrics.Descent() + lineHeight * static_cast<float>(lines.size() - 1);
    for (const TextLine& l : lines) result.width = std::max(result.width, l.width);

    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // With alignment 5 (row 1, column 2), height 200, ascent 20, descent 5, line height 30 and
    // three lines, the block is 85 high, top is 100 + 42.5 = 142.5 and the first baseline 122.5.
    float top = height;
    if (row == 1) top = height * 0.5f + result.height * 0.5f;
    if (row == 2) top = result.height;
    float baseline = top - metrics.Ascent();
    for (const TextLine& l : lines) {
        float x = column == 0 ? 0.0f : column == 1 ? (width - l.width) * 0.5f : width - l.width;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            result.glyphs.push_back(PlacedGlyph{text[i], x, baseline});
            x += metrics.Advance(text[i]);
            if (i + 1 < l.end) x += metrics.Kerning(text[i], text[i + 1]);
        }
        baseline -= lineHeight;
    }
}

}  // namespace varno::engine::gl
