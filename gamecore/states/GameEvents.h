#pragma once
// The analytics events of the game states. All go to the game-event services (type
// Default) with the default parameters filled in.
#include "analytics/contract/AnalyticsParameters.h"

#include <string>

namespace varno {

class IAnalytics;

namespace GameEvents {
inline constexpr const char* CompleteLoad = "game_complete_load";
inline constexpr const char* StartLevel = "game_start_level";
inline constexpr const char* CompleteLevel = "game_complete_level";
inline constexpr const char* FailLevel = "game_fail_level";
inline constexpr const char* AttemptsCount = "attempts_count";
}  // namespace GameEvents

// Sends `eventName` with `parameters` (may be null) as a game event.
void SendGameEvent(IAnalytics& analytics, const std::string& eventName,
                   const AnalyticsParameters* parameters = nullptr);
// Sends `eventName` with the single integer parameter "attempts_count".
void SendAttemptsEvent(IAnalytics& analytics, const std::string& eventName, int attemptsCount);

}  // namespace varno
