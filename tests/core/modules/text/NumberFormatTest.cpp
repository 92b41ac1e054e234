/*
 * Checks number formatting by pattern for doubles, floats and integers. Each type rounds with its
 * own precision, so the tests are split by type, and a last one covers an empty pattern and values
 * that are not finite.
 */
#include "core/modules/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varno;

TEST(NumberFormat, DoublesWithCommonFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // A comma between digit places groups thousands, while one just before the point scales: "0,.0
    // 'k'" turns 1500 into 1.5 and adds the quoted text. A "#" place shows no padding zero, so 0.5
    // with "#.00" loses its leading zero.
    const Case cases[] = {
        {999, "0", "999"},
        {999.5, "0", "1000"},           // half away from zero
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},        // rounded on its 15 significant digits
        {12.34, "0.00", "12.34"},
        {5, "0.00", "5.00"},
        {-0.001, "0.00", "0.00"},       // no sign once rounded to zero
        {0, "#", ""},
        {12.5, "#", "13"},
        {1234567.891, "#,0", "1,234,568"},
        {123, "#,0", "123"},
        {0, "#,0", "0"},
        {-1234, "#,0", "-1,234"},
        {1234.5, "#,0.00", "1,234.50"},
        {1.5, "0.##", "1.5"},
        {2, "0.##", "2"},
        {0.5, "#.00", ".50"},
        {7, "000", "007"},
        {1234, "00", "1234"},
        {1234567, "0,,", "1"},          // each trailing comma divides by 1000
        {1500, "0,.0 'k'", "1.5 k"},
        {0.25, "0%", "25%"},
        {3, "\\#0", "#3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " with " << c.format;
}

TEST(NumberFormat, FloatsRoundOnSevenDigitsAndIntegersExactly) {
    EXPECT_EQ(NumberFormat::Format(1.999f, "0.00"), "2.00");
    EXPECT_EQ(NumberFormat::Format(999.999f, "0.00"), "1000.00");
    EXPECT_EQ(NumberFormat::Format(2.5f, "0.00"), "2.50");
    // This is 2^53 + 1, which a double cannot hold, so a detour through double would change the
    // last digit.
    EXPECT_EQ(NumberFormat::Format(std::int64_t{9007199254740993}, "#,0"), "9,007,199,254,740,993");
    // The smallest value has no positive counterpart in 64 bits, so its sign needs care.
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<std::int64_t>::min(), "0"), "-9223372036854775808");
    EXPECT_EQ(NumberFormat::Format(42, "0.00"), "42.00");
}

TEST(NumberFormat, EmptyFormatAndNonFiniteValues) {
    EXPECT_EQ(NumberFormat::Format(0.1, ""), "0.1");
    // The float prints as its own short form, not as the longer digits it has when widened to
    // double.
    EXPECT_EQ(NumberFormat::Format(0.1f, ""), "0.1");
    EXPECT_EQ(NumberFormat::Format(17, ""), "17");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::infinity(), "0"), "Infinity");
    EXPECT_EQ(NumberFormat::Format(-std::numeric_limits<double>::infinity(), "0"), "-Infinity");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<float>::quiet_NaN(), "0.00"), "NaN");
}
