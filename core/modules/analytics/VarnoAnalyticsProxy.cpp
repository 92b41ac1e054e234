#include "core/modules/analytics/VarnoAnalyticsProxy.h"

#include "engine/runtime/Engine.h"

#include <cstdint>

namespace varno {

VarnoAnalyticsProxy::VarnoAnalyticsProxy(std::shared_ptr<IAnalytics> analytics) : m_analytics(std::move(analytics)) {
    // The wrapped list may outlive this facade (the aggregator lives for the process): once the
    // facade is gone its filler passes the parameters on unchanged.
    m_analytics->ParametersFiller().push_back([self = engine::Ref<VarnoAnalyticsProxy>(this)](
                                                  const AnalyticsParameters* parameters) {
        if (self.Get()) return SetDefaultParameters(parameters);
        return parameters ? *parameters : AnalyticsParameters{};
    });
}

AnalyticsParameters VarnoAnalyticsProxy::SetDefaultParameters(const AnalyticsParameters* parameters) {
    AnalyticsParameters filled = parameters ? *parameters : AnalyticsParameters{};
    const engine::Engine* engine = engine::Engine::TryCurrent();
    const double seconds = engine ? engine->Time().realtimeSinceStartup : 0.0;
    filled.Set("secs_in_game", static_cast<std::int32_t>(seconds));
    return filled;
}

}  // namespace varno
