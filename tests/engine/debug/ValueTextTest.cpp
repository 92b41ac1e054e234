/*
 * Pins the exact text that numbers and booleans turn into, including when a number switches to an
 * exponent. The expected strings are compared whole, so sign, zero padding and capital E matter.
 */
#include "engine/debug/ValueText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varno;

TEST(ValueText, FloatsPrintShortestRoundTripWithExponentBeyondSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The switch depends on the digits needed as well as the size: 12345678 needs all eight and
    // stays plain, while 1e7 needs one and becomes 1E+07. The exponent has at least two digits,
    // and negative zero keeps its sign.
    const Case cases[] = {
        {0.0f, "0"},          {-0.0f, "-0"},        {1.0f, "1"},
        {0.1f, "0.1"},        {-2.5f, "-2.5"},      {45.0f, "45"},
        {1234567.0f, "1234567"}, {12345678.0f, "12345678"}, {1e7f, "1E+07"},
        {1e20f, "1E+20"},     {0.0001f, "0.0001"},  {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"}, {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.text;
}

TEST(ValueText, DoublesSwitchToExponentBeyondFifteenDigits) {
    EXPECT_EQ(DoubleToString(0.1), "0.1");
    // 15 digits are still written out; the next line has 16 and switches.
    EXPECT_EQ(DoubleToString(100000000000000.0), "100000000000000");
    EXPECT_EQ(DoubleToString(1e15), "1E+15");
    EXPECT_EQ(DoubleToString(123456789012345680.0), "1.2345678901234568E+17");
    EXPECT_EQ(DoubleToString(1e-300), "1E-300");
    // A float widened to double keeps its binary value, so it shows more digits.
    EXPECT_EQ(DoubleToString(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(ValueText, BooleansReadTrueAndFalse) {
    EXPECT_EQ(BoolToString(true), "True");
    EXPECT_EQ(BoolToString(false), "False");
}
