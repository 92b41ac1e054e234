#pragma once
// The aggregator behind IAnalytics: adds the default parameters an event asks for, keeps the
// data-sharing consent, and hands each event to every registered service adapter in
// registration order (each decides by its type bit whether the event is its own).
//
// One lives for the whole process (Instance); tests make their own.
#include "analytics/contract/IAnalytics.h"

#include <vector>

namespace varno {

class AnalyticsManager;

class VarnoAdsAnalytics final : public IAnalytics {
public:
    static constexpr std::string_view FullName = "Varno.Analytics.VarnoAdsAnalytics";

    // The process-wide aggregator, made on first use and never destroyed.
    static VarnoAdsAnalytics& Instance();

    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;

    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override;
    // A default parameter the event already has is an error: it is logged and the event goes
    // with the sender's value (a sender is never failed).
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // Appends the adapter (once) and gives it the aggregator's consent when its own differs.
    void RegisterAnalyticsManager(AnalyticsManager& manager);
    void UnregisterAnalyticsManager(AnalyticsManager& manager);
    const std::vector<AnalyticsManager*>& Managers() const { return m_managers; }

private:
    void Dispatch(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType);

    std::vector<AnalyticsManager*> m_managers;
    std::vector<ParametersFillerFunc> m_parametersFiller;
};

}  // namespace varno
