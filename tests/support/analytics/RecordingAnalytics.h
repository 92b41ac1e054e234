#pragma once
// An IAnalytics that keeps every event it is sent, for tests of the code that sends them.
// Both CustomEvent forms record alike (a prepared event as its name and parameters); the
// fillers are kept as the contract says but not run: what the senders pass is what a test
// sees, without the default parameters the routing would add.
#include "analytics/contract/IAnalytics.h"

#include <string>
#include <vector>

namespace varno::testing {

struct SentEvent {
    std::string name;
    AnalyticsParameters parameters;  // empty when none were passed
    bool hadParameters = false;      // false for a nullptr dictionary
    AnalyticsType type = AnalyticsType::All;
    bool trackDefaultParams = false;
};

class RecordingAnalytics final : public IAnalytics {
public:
    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override { consent.push_back(status); }

    // The names of the events sent, in order.
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;
    // The latest event of that name; nullptr when none was sent.
    const SentEvent* Last(const std::string& name) const;

    std::vector<SentEvent> events;
    std::vector<AnalyticsStatus> consent;  // every status applied, in order

private:
    std::vector<ParametersFillerFunc> m_fillers;
};

}  // namespace varno::testing
