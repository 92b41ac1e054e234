/*
 * Tests the helpers that make arbitrary bytes fit for messages: checking UTF-8, escaping the bytes
 * that break it, and cutting text to one short line.
 */
#include "engine/debug/TextExcerpt.h"

#include <gtest/gtest.h>

using namespace varno::engine;

TEST(TextExcerpt, Utf8IsCheckedAsJsonWritersCheckIt) {
    struct Case {
        std::string text;
        bool valid;
        std::string escaped;
    };
    // The literal "a\xff" "b" is split because a hex escape takes every hex digit that follows,
    // and b is one. A nul byte is valid UTF-8 and stays as it is.
    const Case cases[] = {
        {"plain", true, "plain"},
        {"K\xc3\xa4se \xe2\x82\xac \xf0\x9f\x8d\xad", true, "K\xc3\xa4se \xe2\x82\xac \xf0\x9f\x8d\xad"},
        {"a\xff" "b", false, "a\\xffb"},
        {"\xc3", false, "\\xc3"},                        // cut short at the end
        {"\xc0\xaf", false, "\\xc0\\xaf"},               // overlong '/'
        {"\xed\xa0\x80", false, "\\xed\\xa0\\x80"},      // a surrogate
        {"\xf4\x90\x80\x80", false, "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {std::string("nul\0in", 6), true, std::string("nul\0in", 6)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.escaped;
        EXPECT_EQ(EscapeInvalidUtf8(c.text), c.escaped);
    }
}

TEST(TextExcerpt, AnExcerptIsOneShortLine) {
    EXPECT_EQ(Excerpt("frames 12"), "frames 12");
    EXPECT_EQ(Excerpt("a\r\nb\tc\x01\xff"), "a\\r\\nb\\tc\\x01\\xff");
    // The limit covers the kept text alone; the three dots come on top, giving 8 characters here.
    EXPECT_EQ(Excerpt(std::string(1'000'000, 'x'), 5), "xxxxx...");
    // Characters, not bytes, are counted, and a character is never cut in half.
    EXPECT_EQ(Excerpt("\xc3\xa4\xc3\xa4\xc3\xa4", 2), "\xc3\xa4\xc3\xa4...");
}
