#pragma once
// What every IAnalytics promises its senders, as one typed suite that each implementation
// runs. An implementation joins with a subject type and one line in its own tests:
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Dummy, AnalyticsContract, DummyAnalyticsSubject);
//
// A subject owns one implementation and whatever it runs on:
//
//   struct Subject {
//       IAnalytics& Analytics();
//       void Settle();  // lets queued sends run to their end (frames, answers)
//   };
#include "analytics/contract/AnalyticsEvent.h"
#include "analytics/contract/IAnalytics.h"

#include <gtest/gtest.h>

#include <string>

namespace varno::testing {

template <typename Subject>
class AnalyticsContract : public ::testing::Test {
protected:
    IAnalytics& Analytics() { return m_subject.Analytics(); }
    void Settle() { m_subject.Settle(); }

    // A filler as a component writes one: sets `name` to `value` on what it is given.
    static ParametersFillerFunc Filler(std::string name, int value) {
        return [name = std::move(name), value](const AnalyticsParameters* parameters) {
            AnalyticsParameters filled = parameters ? *parameters : AnalyticsParameters{};
            filled.Set(name, value);
            return filled;
        };
    }

private:
    Subject m_subject;
};

TYPED_TEST_SUITE_P(AnalyticsContract);

TYPED_TEST_P(AnalyticsContract, FillersAreOneListKeptInAppendOrder) {
    std::vector<ParametersFillerFunc>& fillers = this->Analytics().ParametersFiller();
    const std::size_t before = fillers.size();
    fillers.push_back(this->Filler("secs_in_game", 12));
    fillers.push_back(this->Filler("session_id", 4));

    std::vector<ParametersFillerFunc>& again = this->Analytics().ParametersFiller();
    ASSERT_EQ(&again, &fillers) << "each call hands out the same list";
    ASSERT_EQ(again.size(), before + 2);
    const AnalyticsParameters first = again[before](nullptr);
    const AnalyticsParameters second = again[before + 1](&first);
    std::vector<std::string> names;
    for (const auto& [name, value] : second) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"secs_in_game", "session_id"}));
}

TYPED_TEST_P(AnalyticsContract, EventsWithoutParametersGoToEveryServiceSetWithoutFailing) {
    IAnalytics& analytics = this->Analytics();
    for (AnalyticsType type : {AnalyticsType::Facebook, AnalyticsType::AppMetrica, AnalyticsType::Firebase,
                               AnalyticsType::Appsflyer, AnalyticsType::Amplitude, AnalyticsType::UA,
                               AnalyticsType::Default, AnalyticsType::All}) {
        for (bool trackDefaultParams : {true, false}) {
            SCOPED_TRACE(ToString(type) + (trackDefaultParams ? " with defaults" : " without defaults"));
            EXPECT_NO_THROW(analytics.CustomEvent("game_start_level", nullptr, type, trackDefaultParams));
            EXPECT_NO_THROW(analytics.CustomEvent(AnalyticsEvent("game_complete_load"), type, trackDefaultParams));
        }
    }
    EXPECT_NO_THROW(this->Settle());
}

// The default parameters are merged into the sent event, never into what the sender holds.
TYPED_TEST_P(AnalyticsContract, SendingLeavesTheSendersParametersAsTheyWere) {
    IAnalytics& analytics = this->Analytics();
    analytics.ParametersFiller().push_back(this->Filler("secs_in_game", 12));

    const AnalyticsParameters parameters{{"placement", "debug_menu"}, {"attempts_count", 2}};
    AnalyticsParameters sent = parameters;
    AnalyticsEvent event = AnalyticsEvent("game_fail_level").AddParameter("attempts_count", 3);
    const AnalyticsEvent eventBefore = event;
    analytics.CustomEvent("ad_rewarded_request", &sent, AnalyticsType::Default, true);
    analytics.CustomEvent(event, AnalyticsType::Default, true);
    this->Settle();
    EXPECT_EQ(sent, parameters);
    EXPECT_EQ(event, eventBefore);
}

TYPED_TEST_P(AnalyticsContract, EveryConsentStatusIsApplied) {
    IAnalytics& analytics = this->Analytics();
    for (AnalyticsStatus status : {AnalyticsStatus::Awaiting, AnalyticsStatus::Disabled, AnalyticsStatus::Enabled}) {
        SCOPED_TRACE(ToString(status));
        EXPECT_NO_THROW(analytics.OnShareAnalyticsDataValueSet(status));
        // Sending never reports a failure to the sender, whatever the consent.
        EXPECT_NO_THROW(analytics.CustomEvent("test_event", nullptr, AnalyticsType::All, true));
    }
    EXPECT_NO_THROW(this->Settle());
}

REGISTER_TYPED_TEST_SUITE_P(AnalyticsContract, FillersAreOneListKeptInAppendOrder,
                            EventsWithoutParametersGoToEveryServiceSetWithoutFailing,
                            SendingLeavesTheSendersParametersAsTheyWere, EveryConsentStatusIsApplied);

}  // namespace varno::testing
