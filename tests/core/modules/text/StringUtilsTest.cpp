/*
 * Pins the exact results of four string helpers: shortening counts with K and M, replacing a
 * character range, stripping a prefix or suffix, and turning Pascal case into kebab case. The
 * tests share no state and need no order.
 */
#include "core/modules/text/StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace varno;

TEST(StringUtils, ToFormatedValueUsesKAndMWithTwoRoundedDecimals) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999 stays below the M threshold, divides to
    // 999.999 and rounds up to "1000.00K". Negative numbers get no unit, whatever their size.
    const Case cases[] = {
        {1500, "1.50K"}, {2500000, "2.50M"}, {999, "999"},     {1000, "1.00K"},
        {999999, "1000.00K"}, {1999, "2.00K"}, {1000000, "1.00M"}, {0, "0"},
        {-5000, "-5000"},  {9000000000000LL, "9000000.00M"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::ToFormatedValue(c.value), c.text) << c.value;

    EXPECT_EQ(StringUtils::ToFormatedValue(1500), "1.50K");
    EXPECT_EQ(StringUtils::ToFormatedValue(1500.9), "1.50K");  // truncated to 1500 first
    EXPECT_EQ(StringUtils::ToFormatedValue(999.99), "999");
    // C++ leaves the conversion of NaN to an integer undefined, so this input needs its own answer
    // ahead of any cast.
    EXPECT_EQ(StringUtils::ToFormatedValue(std::nan("")), "0");
}

TEST(StringUtils, ReplaceSubstrReplacesTheHalfOpenRange) {
    EXPECT_EQ(StringUtils::ReplaceSubstr("hello world", 0, 5, "HELLO"), "HELLO world");
    EXPECT_EQ(StringUtils::ReplaceSubstr("abcdef", 2, 4, ""), "abef");
    // An empty range inserts without removing anything, and a start equal to the length (3)
    // appends.
    EXPECT_EQ(StringUtils::ReplaceSubstr("abc", 3, 3, "d"), "abcd");
    EXPECT_EQ(StringUtils::ReplaceSubstr("abc", 1, 1, "-"), "a-bc");
    // A reversed range and an end past the text both throw; neither is clamped to fit.
    EXPECT_THROW(StringUtils::ReplaceSubstr("abc", 2, 1, "x"), std::out_of_range);
    EXPECT_THROW(StringUtils::ReplaceSubstr("abc", 1, 4, "x"), std::out_of_range);
}

TEST(StringUtils, RemovePrefixAndSuffixHonourTheComparison) {
    EXPECT_EQ(StringUtils::RemoveSuffix("PanelView", "View"), "Panel");
    EXPECT_EQ(StringUtils::RemoveSuffix("PanelView", "view"), "PanelView");
    EXPECT_EQ(StringUtils::RemoveSuffix("PanelView", "view", StringComparison::OrdinalIgnoreCase), "Panel");
    // A text shorter than the suffix comes back unchanged, so the comparison must not start before
    // the text's beginning.
    EXPECT_EQ(StringUtils::RemoveSuffix("ew", "View"), "ew");
    EXPECT_EQ(StringUtils::RemoveSuffix("View", "View"), "");
    EXPECT_EQ(StringUtils::RemovePrefix("m_speed", "m_"), "speed");
    EXPECT_EQ(StringUtils::RemovePrefix("M_speed", "m_"), "M_speed");
    EXPECT_EQ(StringUtils::RemovePrefix("M_speed", "m_", StringComparison::OrdinalIgnoreCase), "speed");
    EXPECT_EQ(StringUtils::RemovePrefix("speed", ""), "speed");
}

TEST(StringUtils, PascalToKebabCase) {
    struct Case {
        const char* input;
        const char* output;
    };
    // A run of capitals counts as one word until the capital that starts a lowercase word:
    // "HTTPServer" splits before "S". Outer blanks disappear, yet the word boundary they made
    // before "P" still leaves a leading hyphen.
    const Case cases[] = {
        {"PascalToKebab", "pascal-to-kebab"},
        {"", ""},
        {"Simple", "simple"},
        {"camelCase", "camel-case"},
        {"HTTPServer", "http-server"},
        {"ShopUI", "shop-ui"},
        {"Level2Config", "level2-config"},
        {"already-kebab", "already-kebab"},
        {"  PaddedName  ", "-padded-name"},
        {"A", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::PascalToKebabCase(c.input), c.output) << c.input;
}
