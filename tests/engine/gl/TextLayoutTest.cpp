// Text layout over fixed-width metrics: wrapping, breaking, alignment, line breaks, UTF-8.
#include "engine/gl/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace varno::engine::gl {
namespace {

// Every character 10 wide; lines 12 apart with 8 above and 2 below the baseline.
class FixedMetrics final : public ITextMetrics {
public:
    float Advance(char32_t) override { return 10.0f; }
    float Kerning(char32_t, char32_t) override { return 0.0f; }
    float Ascent() const override { return 8.0f; }
    float Descent() const override { return 2.0f; }
    float LineHeight() const override { return 12.0f; }
};

// The laid-out text line by line, lines joined with '|'.
std::string Lines(const TextLines& layout) {
    std::string out;
    // Lines are told apart by baseline alone, so a line that holds no glyphs leaves no '|' behind.
    // The exact float comparison needs the glyphs of one line to carry an identical y.
    float baseline = layout.glyphs.empty() ? 0.0f : layout.glyphs.front().y;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.y != baseline) {
            out += '|';
            baseline = g.y;
        }
        // The cast keeps ASCII only, which is enough for the texts laid out here.
        out += static_cast<char>(g.codepoint);
    }
    return out;
}

TEST(TextLayoutTest, WrapsAtWordsAndBreaksWordsLongerThanALine) {
    FixedMetrics m;
    struct Case {
        const char* text;
        float width;
        const char* lines;
        int count;
    };
    // At 10 per character a width of 100 holds ten: "one two" takes 70, and adding " three" would
    // make 130, so the word moves down. A width of 40 cuts the ten letters into 4, 4 and 2. In "a
    // b" the spaces at the break appear on neither line.
    for (Case c : {Case{"one two three", 100, "one two|three", 2}, Case{"one two three", 200, "one two three", 1},
                   Case{"abcdefghij", 40, "abcd|efgh|ij", 3}, Case{"a\nb", 100, "a|b", 2},
                   Case{"a  b", 20, "a|b", 2}}) {
        SCOPED_TRACE(c.text);
        TextLines layout = LayoutText(DecodeUtf8(c.text), m, c.width, 100, TextAnchor::UpperLeft);
        EXPECT_EQ(Lines(layout), c.lines);
        EXPECT_EQ(layout.lineCount, c.count);
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheRect) {
    FixedMetrics m;
    struct Case {
        TextAnchor anchor;
        float x, baseline;
    };
    // "ab" is 20 wide and one line 10 high in a 100 x 50 rect.
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 42}, Case{TextAnchor::MiddleCenter, 40, 22},
                   Case{TextAnchor::LowerRight, 80, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLines layout = LayoutText(U"ab", m, 100, 50, c.anchor);
        // Stops here on a wrong count, since the checks below index both glyphs.
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.glyphs[0].y, c.baseline);
        EXPECT_FLOAT_EQ(layout.glyphs[1].x, c.x + 10);
    }
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    // Sequences of one, two, three and four bytes in a row.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xAD"), std::u32string(U"a\u00E9\u20AC\U0001F36D"));
    // The literal is split because "\x80b" would be read as one longer hex escape.
    EXPECT_EQ(DecodeUtf8("a\x80" "b"), std::u32string(U"a\uFFFDb"));
    // A sequence cut short gives one replacement for each of its bytes, not one for the whole.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace varno::engine::gl
