/*
 * Turns each send into one SentEvent appended to `events`, then answers Names, Count and Last by
 * walking that list, so a test that clears `events` starts all three afresh.
 */
#include "tests/support/analytics/RecordingAnalytics.h"

namespace varno::testing {

void RecordingAnalytics::CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                     AnalyticsType analyticsType, bool trackDefaultParams) {
    // The parameters are copied, so the sender may change its own afterwards.
    events.push_back({eventName, parameters ? *parameters : AnalyticsParameters{}, parameters != nullptr,
                      analyticsType, trackDefaultParams});
}

void RecordingAnalytics::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                                     bool trackDefaultParams) {
    // An address is passed, so hadParameters is true even for an event without parameters.
    CustomEvent(analyticsEvent.Name(), &analyticsEvent.Parameters(), analyticsType, trackDefaultParams);
}

std::vector<std::string> RecordingAnalytics::Names() const {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
}

int RecordingAnalytics::Count(const std::string& name) const {
    int count = 0;
    for (const auto& event : events) count += event.name == name;
    return count;
}

// Searches from the back; a later send may reallocate `events` and leave the returned pointer
// dangling.
const SentEvent* RecordingAnalytics::Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace varno::testing
