/*
 * Checks the short text of money amounts: a number, then the first letters of a unit name from a
 * table of powers of 1000. The double and int forms run over separate case tables because they
 * treat the same amount differently: 1999 gives "1.99 k" as a double and "2.00 k" as an int.
 * Amounts below 1000, negative ones included, go through the caller's format without a unit.
 */
#include "core/modules/text/GameStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varno;

namespace {

struct DoubleCase {
    double value;
    const char* text;
};
struct IntCase {
    int value;
    const char* text;
};

}  // namespace

// The scaled number is cut, not rounded: 12345 becomes 12.34 and then the four characters "12.3".
// For 123456 the fourth character would be the point, so "123" is left. 999999.9 already takes the
// million unit, and 0.9999999 is cut to "0.99".
TEST(GameStrings, DoubleFormCutsToTwoDecimalsAndFourCharacters) {
    const DoubleCase cases[] = {
        {999, "999"},
        {1000, "1.00 k"},
        {1500, "1.50 k"},
        {1999, "1.99 k"},
        {12345, "12.3 k"},
        {123456, "123 k"},
        {999999, "999 k"},
        {1000000, "1.00 m"},
        {999999.9, "0.99 m"},
        {2500000000.0, "2.50 bil"},
        {1e12, "1.00 tri"},
        {1e30, "1.00 non"},            // 1000^10, chosen as "nonillion"
        {4.2e60, "4.20 nov"},          // 1000^20, chosen as "novemdecillion"
        {1e45, "1.00 Qua"},            // names are cut, never re-cased
        {1e303, "1.00 cen"},           // the last unit
        {0, "0"},
        {0.4, "0"},
        {-5000, "-5000"},              // negatives have no unit
    };
    for (const auto& c : cases) EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.text) << c.value;
}

// Two decimals are rounded before the cut to four characters: 999999 gives 999.999, then
// "1000.00", then "1000 k". The unit stays k, as it is not chosen again after rounding.
TEST(GameStrings, IntFormRoundsInSinglePrecision) {
    const IntCase cases[] = {
        {999, "999"},       {1000, "1.00 k"},   {1999, "2.00 k"},  {1500, "1.50 k"},
        {12345, "12.3 k"},  {999999, "1000 k"}, {1000000, "1.00 m"}, {2147483647, "2.15 bil"},
        {0, "0"},           {-1500, "-1500"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.text) << c.value;
}

TEST(GameStrings, SmallAmountsUseTheCallersFormat) {
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(999.0, "0.00"), "999.00");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(12.5, "#"), "13");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(0, "#"), "");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(5, "00"), "05");
}

TEST(GameStrings, AmountsBeyondTheTableNeverIndexOutOfRange) {
    // 1000^102 and above: shown as whole centillions.
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(1e306, "0"), "1000 cen");
    // The last unit stands for 1e303, so 1.5e307 is 15000 of them. The cut to four characters does
    // not apply here.
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(1.5e307, "0"), "15000 cen");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(std::numeric_limits<double>::max(), "0"), "179769 cen");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(std::numeric_limits<double>::infinity(), "0"), "Infinity");
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(std::nan(""), "0"), "NaN");
}

TEST(GameStrings, TableHasEveryUnitInOrder) {
    // Index i names 1000^(i+1): index 2 is billion, 1000^3, and index 100 is centillion, 1000^101.
    ASSERT_EQ(GameStrings::NUMBERS_NAMES.size(), 101u);
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[0], "k");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[2], "billion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[8], "octillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[10], "decillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[18], "octodecillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[20], "vigintillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[50], "quinquagintillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[87], "septoctogintillion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[100], "centillion");
}
