#pragma once
// `VarnoAnalitycsDummy` (the class keeps the system's spelling; this file is named as it
// reads): the analytics bound before the real services are installed. Events go nowhere,
// so code that sends analytics runs unchanged in builds and tests without them.
#include "analytics/contract/IAnalytics.h"

#include <string_view>

namespace varno {

class VarnoAnalitycsDummy final : public IAnalytics {
public:
    static constexpr std::string_view FullName = "Varno.Analytics.VarnoAnalitycsDummy";

    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_parametersFiller; }

    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override;
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;

    // Logs "<FullName>. OnShareAnalyticsDataValueSet: <status> (IsEnabled=<True|False>)".
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    std::string ToString() const { return std::string(FullName); }

private:
    std::vector<ParametersFillerFunc> m_parametersFiller;
};

}  // namespace varno
