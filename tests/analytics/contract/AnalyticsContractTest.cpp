/*
 * Pins down the analytics types shared by senders and services: the service flags, the consent
 * status, the event with its ordered parameters, and the default implementation that sends
 * nothing. Exact text forms are checked, so a change in number formatting or separators shows up
 * here. The last part runs the common IAnalytics contract suite over the default and the recording
 * fake, through a small adapter that owns one implementation.
 */
#include "analytics/contract/AnalyticsEvent.h"
#include "analytics/contract/AnalyticsStatus.h"
#include "analytics/contract/AnalyticsType.h"
#include "analytics/contract/VarnoAnalyticsDummy.h"
#include "engine/debug/Log.h"
#include "tests/support/analytics/AnalyticsContract.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace varno;
using varno::engine::LogCapture;
using varno::engine::LogLevel;

// All leaves Facebook out, so code that wants Facebook has to add that flag itself.
TEST(AnalyticsType, NamedSetsHoldExactlyTheirServices) {
    EXPECT_EQ(AnalyticsType::UA, AnalyticsType::Firebase | AnalyticsType::Appsflyer);
    EXPECT_EQ(AnalyticsType::Default, AnalyticsType::AppMetrica | AnalyticsType::Amplitude);
    EXPECT_EQ(AnalyticsType::All, AnalyticsType::AppMetrica | AnalyticsType::Firebase | AnalyticsType::Appsflyer |
                                      AnalyticsType::Amplitude);
    EXPECT_FALSE(HasFlag(AnalyticsType::All, AnalyticsType::Facebook));
    EXPECT_TRUE(HasFlag(AnalyticsType::All, AnalyticsType::UA));
    EXPECT_TRUE(HasFlag(AnalyticsType::All, AnalyticsType::Default));
    EXPECT_FALSE(HasFlag(AnalyticsType::UA, AnalyticsType::AppMetrica));
    // UA is Firebase plus Appsflyer. Firebase alone has one of those two bits, and a partial
    // overlap must not count as having the flag.
    EXPECT_FALSE(HasFlag(AnalyticsType::Firebase, AnalyticsType::UA));  // every bit of the flag is needed

    AnalyticsType t = AnalyticsType::Firebase;
    t |= AnalyticsType::Appsflyer;
    EXPECT_EQ(t, AnalyticsType::UA);
    // Clearing Firebase from UA leaves exactly Appsflyer, which shows that the complement works
    // together with the assignment operator.
    t &= ~AnalyticsType::Firebase;
    EXPECT_EQ(t, AnalyticsType::Appsflyer);
}

// An exact match prints its single name. Otherwise the value is split into named parts, and a
// named set is preferred to its members: All with Facebook gives two names, not five. Zero and
// bits without a name, such as 64, print as the number.
TEST(AnalyticsType, TextFormNamesExactMatchesAndCombinations) {
    EXPECT_EQ(ToString(AnalyticsType::Default), "Default");
    EXPECT_EQ(ToString(AnalyticsType::UA), "UA");
    EXPECT_EQ(ToString(AnalyticsType::Facebook | AnalyticsType::AppMetrica), "Facebook, AppMetrica");
    EXPECT_EQ(ToString(AnalyticsType::All | AnalyticsType::Facebook), "Facebook, All");
    EXPECT_EQ(ToString(static_cast<AnalyticsType>(0)), "0");
    EXPECT_EQ(ToString(static_cast<AnalyticsType>(64)), "64");
}

// Awaiting means the user has not been stopped from sharing, so callers that test IsEnabled go on
// sending. A status outside the enum prints as its number instead of failing.
TEST(AnalyticsStatus, AwaitingCountsAsEnabled) {
    EXPECT_TRUE(IsEnabled(AnalyticsStatus::Enabled));
    EXPECT_TRUE(IsEnabled(AnalyticsStatus::Awaiting));
    EXPECT_FALSE(IsEnabled(AnalyticsStatus::Disabled));
    EXPECT_EQ(ToString(AnalyticsStatus::Awaiting), "Awaiting");
    EXPECT_EQ(ToString(AnalyticsStatus::Disabled), "Disabled");
    EXPECT_EQ(ToString(static_cast<AnalyticsStatus>(7)), "7");
}

// Even numbers appear in quotes, and an event without parameters still gets its empty brackets.
TEST(AnalyticsEvent, TextFormQuotesEachPairWithoutTrailingComma) {
    EXPECT_EQ(AnalyticsEvent("game_start_level").ToString(), "game_start_level ()");

    auto event = AnalyticsEvent("ad_rewarded_fail")
                     .AddParameter("placement", "level_revive")
                     .AddParameter("attempts_count", 3);
    EXPECT_EQ(event.ToString(), R"(ad_rewarded_fail ("placement": "level_revive", "attempts_count": "3"))");
    EXPECT_EQ(event.Name(), "ad_rewarded_fail");
    EXPECT_EQ(event.Parameters().Size(), 2u);

    // One value per kind, to fix the number formats: null becomes an empty string, 1 shifted by 40
    // prints in full as 1099511627776, the float 0.1 prints as short as the double, and 1e20
    // switches to an exponent with a capital E and a sign.
    AnalyticsEvent values("values");
    values.AddParameter("null", std::monostate{})
        .AddParameter("i64", std::int64_t{1} << 40)
        .AddParameter("f", 0.1f)
        .AddParameter("d", 0.1)
        .AddParameter("big", 1e20)
        .AddParameter("neg", -2.5f);
    EXPECT_EQ(values.ToString(),
              R"(values ("null": "", "i64": "1099511627776", "f": "0.1", "d": "0.1", "big": "1E+20", "neg": "-2.5"))");
}

// Adding is strict: a repeated name throws, and the event stays as it was, with hat kept and still
// one parameter. Replacing a value takes Set on the parameters.
TEST(AnalyticsEvent, DuplicateParameterNameThrowsAndKeepsTheFirst) {
    AnalyticsEvent event("game_get_skin");
    event.AddParameter("skin_id", "hat");
    EXPECT_THROW(event.AddParameter("skin_id", "cap"), std::invalid_argument);
    EXPECT_EQ(std::get<std::string>(event.Parameters().At("skin_id")), "hat");
    EXPECT_EQ(event.Parameters().Size(), 1u);
}

// Lookup comes in two forms: Find returns null for a missing name, while At throws. A repeated
// name in the initializer list throws as AddParameter does.
TEST(AnalyticsParameters, KeepInsertionOrderAndSetReplacesInPlace) {
    AnalyticsParameters p{{"b", 1}, {"a", 2}};
    p.Set("c", 3);
    // Starting from b, a, c, overwriting b keeps it in front and may change its type, here from a
    // number to a string.
    p.Set("b", std::string("x"));  // fillers overwrite without moving the entry
    std::vector<std::string> order;
    for (const auto& [name, value] : p) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(ToString(p.At("b")), "x");
    EXPECT_EQ(p.Find("missing"), nullptr);
    EXPECT_THROW(p.At("missing"), std::out_of_range);
    EXPECT_THROW((AnalyticsParameters{{"a", 1}, {"a", 2}}), std::invalid_argument);
    EXPECT_TRUE(p.Remove("a"));
    EXPECT_FALSE(p.Contains("a"));
}

// Both forms of CustomEvent are called, with null parameters too, and none may write to the log.
// The consent call is the exception and logs the status along with whether it counts as enabled.
TEST(VarnoAnalitycsDummy, DoesNothingButLogTheConsentStatus) {
    LogCapture log;
    VarnoAnalitycsDummy dummy;
    IAnalytics& analytics = dummy;
    EXPECT_TRUE(analytics.ParametersFiller().empty());

    AnalyticsParameters parameters{{"placement", "debug_menu"}};
    analytics.CustomEvent("test_event", &parameters, AnalyticsType::All, true);
    analytics.CustomEvent("test_event", nullptr, AnalyticsType::All, true);
    analytics.CustomEvent(AnalyticsEvent("test_event"), AnalyticsType::Default, false);
    EXPECT_TRUE(log.Records().empty());

    analytics.OnShareAnalyticsDataValueSet(AnalyticsStatus::Awaiting);
    // The full line is compared, so the class name prefix and the capitalised True are part of
    // what must stay stable.
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "Varno.Analytics.VarnoAnalitycsDummy. OnShareAnalyticsDataValueSet: Awaiting (IsEnabled=True)"),
              1);
    analytics.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnShareAnalyticsDataValueSet: Disabled (IsEnabled=False)"));
    EXPECT_EQ(dummy.ToString(), VarnoAnalitycsDummy::FullName);
}

// ---- The contract, for every IAnalytics ----------------------------------------------------

namespace varno::testing {
namespace {

// Gives the contract suite the shape it expects: a default-constructible subject that hands out an
// IAnalytics. The subject owns the implementation, so the reference is valid only as long as the
// subject lives. Settle is empty because this adapter has no frame loop to advance.
template <typename Implementation>
class AnalyticsSubject {
public:
    IAnalytics& Analytics() { return m_analytics; }
    void Settle() {}

private:
    Implementation m_analytics;
};

// The do-nothing default, and the recording fake that the senders' tests use.
INSTANTIATE_TYPED_TEST_SUITE_P(Dummy, AnalyticsContract, AnalyticsSubject<VarnoAnalitycsDummy>);
// The prefix has to differ from the one above, since both lines instantiate the same suite and the
// test names are told apart by it.
INSTANTIATE_TYPED_TEST_SUITE_P(Recording, AnalyticsContract, AnalyticsSubject<RecordingAnalytics>);

}  // namespace
}  // namespace varno::testing
