#pragma once
// The one way the game sends analytics. Senders hold an IAnalytics from the container;
// before the real routing is installed (or in a build without it) that is the dummy.
#include "analytics/contract/AnalyticsEvent.h"
#include "analytics/contract/AnalyticsParameters.h"
#include "analytics/contract/AnalyticsStatus.h"
#include "analytics/contract/AnalyticsType.h"

#include <functional>
#include <string>
#include <vector>

namespace varno {

// Takes the parameters gathered so far (nullptr when there are none yet) and returns
// them with its own default parameters set.
using ParametersFillerFunc = std::function<AnalyticsParameters(const AnalyticsParameters* parameters)>;

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Default-parameter fillers, run in the order they were appended. Components append
    // their filler once, when they initialise.
    virtual std::vector<ParametersFillerFunc>& ParametersFiller() = 0;

    // `parameters` may be nullptr (an event without parameters of its own).
    virtual void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                             AnalyticsType analyticsType, bool trackDefaultParams) = 0;
    virtual void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                             bool trackDefaultParams) = 0;

    // Applies a data-sharing consent status to every service.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status) = 0;
};

}  // namespace varno
