/*
 * Sends the game states' analytics events; the attempts variant builds its one parameter and goes
 * through the general sender.
 */
#include "gamecore/states/GameEvents.h"

#include "analytics/contract/IAnalytics.h"

#include <cstdint>

namespace varno {

void SendGameEvent(IAnalytics& analytics, const std::string& eventName, const AnalyticsParameters* parameters) {
    analytics.CustomEvent(eventName, parameters, AnalyticsType::Default, true);
}

void SendAttemptsEvent(IAnalytics& analytics, const std::string& eventName, int attemptsCount) {
    AnalyticsParameters parameters;
    // The parameters live on this stack frame and are passed on by address, for the length of the
    // call.
    parameters.Add(GameEvents::AttemptsCount, static_cast<std::int32_t>(attemptsCount));
    SendGameEvent(analytics, eventName, &parameters);
}

}  // namespace varno
