#pragma once
// The user-acquisition record, stored under "AnalyticsData": when the player first launched,
// the last session counted by the day rule, and the counters and flags that make each
// milestone go once per installation. The JSON member names are the field names; the two
// moments are ISO 8601 texts (the first launch in UTC, the last launch in local time with
// its offset).
#include "engine/json/JsonSerializable.h"
#include "engine/platform/WallClock.h"

#include <string_view>

namespace varno {

struct AnalyticsData final : engine::IJsonSerializable {
    static constexpr std::string_view FullName = "AnalyticsData";
    // A record that was never set: 0001-01-01 00:00 UTC.
    static engine::WallMoment MinValue();

    engine::WallMoment m_firstLaunch = MinValue();
    engine::WallMoment m_lastLaunch = MinValue();
    int m_loggedSession = 0;
    int m_sessionsCount = 0;
    int m_loggedSet = 0;
    int m_watchedAdsCount = 0;
    int m_loggedWatchedAds = 0;
    bool m_dayOneEventSended = false;
    bool m_dayOneLongSessionSended = false;
    bool m_dayTwoLongSessionSended = false;
    bool m_dayThreeLongSessionSended = false;
    bool m_wasDay1Retention = false;

    void ToJson(engine::Json& out) const override;
    // A moment that does not read as ISO 8601 is an error naming the member.
    void FromJson(const engine::Json& in) override;
};

}  // namespace varno
