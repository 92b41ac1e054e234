#pragma once
// The analytics facade every consumer receives: it forwards everything to the IAnalytics it
// wraps and adds the default parameter "secs_in_game" (whole seconds of real time since the
// application started) through a filler it appends to the wrapped list when it is made.
#include "analytics/contract/IAnalytics.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace varno {

class VarnoAnalyticsProxy final : public IAnalytics, public engine::Lifetime {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Analytics.VarnoAnalyticsProxy";

    explicit VarnoAnalyticsProxy(std::shared_ptr<IAnalytics> analytics);

    IAnalytics& Analytics() const { return *m_analytics; }

    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_analytics->ParametersFiller(); }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                     AnalyticsType analyticsType, bool trackDefaultParams) override {
        m_analytics->CustomEvent(eventName, parameters, analyticsType, trackDefaultParams);
    }
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                     bool trackDefaultParams) override {
        m_analytics->CustomEvent(analyticsEvent, analyticsType, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override {
        m_analytics->OnShareAnalyticsDataValueSet(status);
    }

    // The filler: "secs_in_game" set on a copy of what it is given (a new dictionary for none).
    static AnalyticsParameters SetDefaultParameters(const AnalyticsParameters* parameters);

private:
    std::shared_ptr<IAnalytics> m_analytics;
};

}  // namespace varno
