/*
 * Pins which texts each remote field marker accepts and what value comes out. Parse returns an
 * optional that is empty on failure, ConvertToFloat returns a success flag with the value, and
 * TryParse puts the value in a std::any so that callers can work through the RemoteField base
 * without knowing the type. A wrong text is reported through these results, not by an exception.
 */
#include "core/remote-configs/RemoteBoolField.h"
#include "core/remote-configs/RemoteFloatField.h"
#include "core/remote-configs/RemoteIntField.h"
#include "core/remote-configs/RemoteJSONField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace varno;

namespace {

// Sample element for the JSON list field; equality allows the parsed vector to be compared as a
// whole.
struct LevelItem {
    int id = 0;
    std::string name;
    friend bool operator==(const LevelItem&, const LevelItem&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelItem, id, name)

}  // namespace

TEST(RemoteBoolField, ParsesTrueAndFalseInAnyCaseOnly) {
    RemoteBoolField field("debug_console_enabled");
    EXPECT_EQ(field.Name(), "debug_console_enabled");
    EXPECT_EQ(field.Parse("TRUE"), true);
    EXPECT_EQ(field.Parse("false"), false);
    EXPECT_EQ(field.Parse(" True \n"), true);
    // Blanks are tolerated around the word but not inside it, and numbers do not stand in for
    // booleans.
    for (const char* bad : {"1", "0", "yes", "", "tru", "true1", "t rue"})
        EXPECT_EQ(field.Parse(bad), std::nullopt) << bad;
}

TEST(RemoteIntField, ParsesWhole32BitNumbersOnly) {
    RemoteIntField field("show_multiplier_each_level");
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The rows sit on both edges of the 32-bit range: 2147483647 is taken and 2147483648 refused,
    // not wrapped. Signs and leading zeros are fine, but a sign must touch its digits, and
    // fractions, exponents and separators are refused even where the value would be whole.
    const Case cases[] = {
        {"42", 42},          {"-7", -7},           {" +3 ", 3},          {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2.5", std::nullopt},      {"2147483648", std::nullopt}, {"1,000", std::nullopt},
        {"- 5", std::nullopt},      {"", std::nullopt},           {"5e2", std::nullopt},
        {"0x10", std::nullopt},     {"abc", std::nullopt},        {"-", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(field.Parse(c.text), c.value) << c.text;
}

TEST(RemoteFloatField, AcceptsEveryNumberStyleButHexWithInvariantSymbols) {
    struct Case {
        const char* text;
        float value;
    };
    // Thousands separators are dropped wherever they stand among the integer digits, so "0,5"
    // reads as 05, which is 5. Too large an exponent still succeeds with infinity, and too small a
    // one with zero. The currency literal is split before "12.5" because a hex escape would
    // otherwise swallow the digits that follow it.
    const Case accepted[] = {
        {"0,5", 5.0f},              // "," is a thousands separator
        {"1.5", 1.5f},
        {"  -2.25  ", -2.25f},
        {"(3)", -3.0f},             // parentheses mean negative
        {"5-", -5.0f},              // trailing sign
        {"1e3", 1000.0f},
        {"1.5E-2", 0.015f},
        {"\xC2\xA4" "12.5", 12.5f}, // currency sign in front
        {"12.5\xC2\xA4", 12.5f},    // ... or behind
        {"-\xC2\xA4 7", -7.0f},     // blanks may follow a currency sign
        {"1,234.5", 1234.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"+45", 45.0f},
        {"45\0\0", 45.0f},
        {"1e400", std::numeric_limits<float>::infinity()},
        {"-1e400", -std::numeric_limits<float>::infinity()},
        {"1e-400", 0.0f},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {" -infinity ", -std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : accepted) {
        auto [ok, value] = RemoteFloatField::ConvertToFloat(c.text);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // NaN compares unequal to everything, itself included, so it cannot be a row in the table
    // above.
    auto [nanOk, nanValue] = RemoteFloatField::ConvertToFloat("NaN");
    EXPECT_TRUE(nanOk);
    EXPECT_TRUE(std::isnan(nanValue));

    // Mostly near misses of accepted forms: two ways of negating at once, an unclosed parenthesis,
    // a comma with no digit before it or one after the decimal point, and an exponent without
    // digits.
    for (const char* bad : {"0x1A", "abc", "", "   ", "1e", "--5", "- 5", "(5", "5)", "(-5)", ",5", "1.2.3", "1,5.2,3",
                            "5 5", "1e5e5", "$5"}) {
        auto [ok, value] = RemoteFloatField::ConvertToFloat(bad);
        EXPECT_FALSE(ok) << bad;
        // On failure the value is zero, so the flag alone tells a bad text from a real 0.
        EXPECT_EQ(value, 0.0f) << bad;
    }
}

TEST(RemoteFloatField, ReadsTheNearestFloat) {
    EXPECT_EQ(RemoteFloatField::ConvertToFloat("0.1").second, 0.1f);
    EXPECT_EQ(RemoteFloatField::ConvertToFloat("3.4028235e38").second, std::numeric_limits<float>::max());
    // Leading zeros must not use up the precision available for the significant digits.
    EXPECT_EQ(RemoteFloatField::ConvertToFloat("000000000000000000000000001.25").second, 1.25f);
    // Negative zero equals zero, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(RemoteFloatField::ConvertToFloat("-0").second));
}

TEST(RemoteField, TryParseBoxesTheValueAndClearsItOnFailure) {
    // Starts with a value of another type to show that success replaces whatever the caller passed
    // in.
    std::any out = std::string("stale");
    RemoteFloatField floatField("interstitial_timeout");
    ASSERT_TRUE(floatField.TryParse("45", out));
    EXPECT_EQ(std::any_cast<float>(out), 45.0f);
    EXPECT_FALSE(floatField.TryParse("forty-five", out));
    // Clearing on failure keeps a caller that ignores the result from picking up the earlier 45.
    EXPECT_FALSE(out.has_value());

    // Binding the temporary to a const reference keeps it alive to the end of the test.
    const RemoteField& asBase = RemoteIntField("n");
    ASSERT_TRUE(asBase.TryParse("12", out));
    EXPECT_EQ(std::any_cast<std::int32_t>(out), 12);
}

TEST(RemoteJSONField, DeserialisesIntoTheFieldTypeOrFails) {
    RemoteJSONField<std::vector<LevelItem>> field("levels_config_list");
    EXPECT_EQ(field.ObjectType(), std::type_index(typeid(std::vector<LevelItem>)));

    std::any out;
    // Object members match by name, so their order is free and the unknown "extra" is ignored.
    ASSERT_TRUE(field.TryParse(R"( [ {"name": "a", "id": 1, "extra": true}, {"id": 2, "name": "b"} ] )", out));
    EXPECT_EQ(std::any_cast<std::vector<LevelItem>>(out), (std::vector<LevelItem>{{1, "a"}, {2, "b"}}));

    for (const char* bad : {"", "   \t\n", "[", "[1, 2]", R"([{"id": "one", "name": "a"}])", "null", "{}"}) {
        // Refilled on each round, so an empty result can only come from the call being checked.
        out = 5;
        EXPECT_FALSE(field.TryParse(bad, out)) << bad;
        EXPECT_FALSE(out.has_value()) << bad;
    }
}
