/*
 * Writes the user-acquisition record to JSON and reads it back under the same member names. A name
 * changed on one side only would lose that member's stored value.
 */
#include "analytics/ua/AnalyticsData.h"

#include "engine/json/JsonMembers.h"

namespace varno {
namespace {

// Leaves `out` as it was when ReadMember finds nothing to read; a text that is there but does not
// parse throws.
void ReadMoment(const engine::Json& in, std::string_view name, engine::WallMoment& out) {
    std::string text;
    if (!engine::ReadMember(in, name, text)) return;
    const auto moment = engine::ParseIso8601(text);
    if (!moment) throw engine::JsonError(fmt::format("Member '{}': '{}' is not a date and time", name, text));
    out = *moment;
}

}  // namespace

engine::WallMoment AnalyticsData::MinValue() {
    using namespace std::chrono;
    // The second value is the offset from UTC, zero here.
    return {sys_seconds(sys_days(year(1) / January / 1)), seconds(0)};
}

void AnalyticsData::ToJson(engine::Json& out) const {
    out["m_firstLaunch"] = engine::FormatIso8601(m_firstLaunch, /*utcForm=*/true);
    // Keeps the local offset, since the day rule compares local days of the year; the first launch
    // is only used for elapsed time, where UTC is enough.
    out["m_lastLaunch"] = engine::FormatIso8601(m_lastLaunch, /*utcForm=*/false);
    out["m_loggedSession"] = m_loggedSession;
    out["m_sessionsCount"] = m_sessionsCount;
    out["m_loggedSet"] = m_loggedSet;
    out["m_watchedAdsCount"] = m_watchedAdsCount;
    out["m_loggedWatchedAds"] = m_loggedWatchedAds;
    out["m_dayOneEventSended"] = m_dayOneEventSended;
    out["m_dayOneLongSessionSended"] = m_dayOneLongSessionSended;
    out["m_dayTwoLongSessionSended"] = m_dayTwoLongSessionSended;
    out["m_dayThreeLongSessionSended"] = m_dayThreeLongSessionSended;
    out["m_wasDay1Retention"] = m_wasDay1Retention;
}

// Members are read one after the other straight into the record, so an error in m_lastLaunch
// leaves m_firstLaunch already replaced.
void AnalyticsData::FromJson(const engine::Json& in) {
    ReadMoment(in, "m_firstLaunch", m_firstLaunch);
    ReadMoment(in, "m_lastLaunch", m_lastLaunch);
    engine::ReadMember(in, "m_loggedSession", m_loggedSession);
    engine::ReadMember(in, "m_sessionsCount", m_sessionsCount);
    engine::ReadMember(in, "m_loggedSet", m_loggedSet);
    engine::ReadMember(in, "m_watchedAdsCount", m_watchedAdsCount);
    engine::ReadMember(in, "m_loggedWatchedAds", m_loggedWatchedAds);
    engine::ReadMember(in, "m_dayOneEventSended", m_dayOneEventSended);
    engine::ReadMember(in, "m_dayOneLongSessionSended", m_dayOneLongSessionSended);
    engine::ReadMember(in, "m_dayTwoLongSessionSended", m_dayTwoLongSessionSended);
    engine::ReadMember(in, "m_dayThreeLongSessionSended", m_dayThreeLongSessionSended);
    engine::ReadMember(in, "m_wasDay1Retention", m_wasDay1Retention);
}

}  // namespace varno
