/*
 * Checks two things the result widgets lean on: the per-type records a session keeps for them, and
 * the composite formatter that turns a pattern and arguments into text. The record part creates
 * entries in a SessionArgs and looks at defaults, identity and count. The formatter part is table
 * driven, one pattern with one argument per row, followed by patterns that have to end in
 * FormatError.
 */
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/CompositeFormat.h"
#include "gamecore/result/ResultWidgetData.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

struct MultiplierCase {
    int multiplier;
    bool hasMultiplier;
};

class MoneyProfitMultiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(MoneyProfitMultiplier, OnlyAMultiplierAboveOneCounts) {
    MoneyProfitData data;
    // The rows 1 and 2 sit on either side of the threshold; 0 is also the value of a fresh record.
    data.Multiplier = GetParam().multiplier;
    EXPECT_EQ(data.HasMultiplier(), GetParam().hasMultiplier);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyProfitMultiplier,
                         ::testing::Values(MultiplierCase{0, false}, MultiplierCase{1, false},
                                           MultiplierCase{2, true}, MultiplierCase{5, true}));

TEST(ResultWidgetRecords, SessionHandsOutOneRecordPerTypeWithItsDefaults) {
    SessionArgs session;
    auto money = session.GetOrCreateWidgetArgs<MoneyProfitData>();
    EXPECT_EQ(money->Multiplier, 0);
    EXPECT_FALSE(money->IsWin);
    EXPECT_EQ(money->SoftMoneyProfit, 0.0);
    EXPECT_FALSE(money->HasMultiplier());
    money->SoftMoneyProfit = 100.0;
    // Pointer equality shows that the second call finds the first record, so the 100.0 written
    // above is not lost to a fresh one.
    EXPECT_EQ(session.GetOrCreateWidgetArgs<MoneyProfitData>(), money);
    // Records of other widgets are separate entries.
    session.GetOrCreateWidgetArgs<ResultTitleWidgetData>()->IsWin = true;
    EXPECT_EQ(session.WidgetArgs().size(), 2u);
    EXPECT_EQ(session.GetWidgetArgs<StarsWidgetData>(), nullptr);
}

struct FormatCase {
    const char* pattern;
    FormatArgument argument;
    const char* expected;
};

class CompositeFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatCases, FillsThePlaceholder) {
    const auto& c = GetParam();
    EXPECT_EQ(CompositeFormat::Format(c.pattern, {c.argument}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatCases,
    ::testing::Values(FormatCase{"Level {0}", 7, "Level 7"}, FormatCase{"{0:0}%", 42.5f, "43%"},
                      FormatCase{"{0:0}%", 99.4f, "99%"}, FormatCase{"{0:0.00} CpS", 3.14159f, "3.14 CpS"},
                      FormatCase{"{0:0.00} CpS", 2.0f, "2.00 CpS"}, FormatCase{"{0}st!", 1, "1st!"},
                      FormatCase{"{0}", 0.5f, "0.5"}, FormatCase{"{0:F1}", 2.25, "2.3"},
                      FormatCase{"{0:N0}", 1234567, "1,234,567"}, FormatCase{"{0:D3}", 7, "007"},
                      FormatCase{"[{0,4}]", 12, "[  12]"}, FormatCase{"[{0,-4}]", 12, "[12  ]"},
                      FormatCase{"{{{0}}}", 3, "{3}"}, FormatCase{"Hi {0:0.00}", "Ann", "Hi Ann"},
                      FormatCase{"no placeholder", 1, "no placeholder"}));

TEST(CompositeFormat, BrokenPatternsThrow) {
    // One argument is passed, so only index 0 exists: "{1}" fails on the range, the others on
    // their braces or on an index that is missing or not a number.
    for (const char* pattern : {"{1}", "{0", "0}", "{a}", "{0:0}}x{", "{}"})
        EXPECT_THROW(CompositeFormat::Format(pattern, {5}), FormatError) << pattern;
    // D takes whole numbers only, so 1.5f is refused though the braces and the index are right.
    EXPECT_THROW(CompositeFormat::Format("{0:D2}", {1.5f}), FormatError);
}

}  // namespace
}  // namespace varno
