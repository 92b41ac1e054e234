/*
 * Checks the text forms of moments and durations, and the clock that tests can set. A parsed
 * moment keeps its UTC offset, which is why it can be written back as given and why the day of the
 * year is the local one.
 */
#include "engine/platform/WallClock.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

using namespace std::chrono;

TEST(WallClock, ReadsIso8601AndWritesItBack) {
    struct Case {
        const char* text;
        const char* utcForm;  // nullptr: refused
    };
    // Text without an offset is read as UTC and a bare date as midnight. Impossible dates or hours
    // and trailing text are refused, not adjusted.
    for (const Case& c : {Case{"2024-03-01T10:00:00Z", "2024-03-01T10:00:00Z"},
                          Case{"2024-03-01T10:00:00+02:00", "2024-03-01T10:00:00+02:00"},
                          Case{"2024-03-01 10:00", "2024-03-01T10:00:00Z"}, Case{"2024-03-01", "2024-03-01T00:00:00Z"},
                          Case{"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
                          Case{"2024-02-30T00:00:00Z", nullptr}, Case{"2024-03-01T25:00:00Z", nullptr},
                          Case{"2024-03-01T10:00:00+02", "2024-03-01T10:00:00+02:00"}, Case{"yesterday", nullptr},
                          Case{"2024-03-01T10:00:00Zjunk", nullptr}}) {
        SCOPED_TRACE(c.text);
        const auto moment = engine::ParseIso8601(c.text);
        ASSERT_EQ(moment.has_value(), c.utcForm != nullptr);
        if (moment) {
            EXPECT_EQ(engine::FormatIso8601(*moment, true), c.utcForm);
        }
    }
    // In UTC this is already 00:30 on 1 January, but locally it is still day 366 of a leap year.
    // The next line is the reverse: 31 December in UTC, day 1 locally.
    EXPECT_EQ(engine::LocalDayOfYear(*engine::ParseIso8601("2024-12-31T23:30:00-01:00")), 366);
    EXPECT_EQ(engine::LocalDayOfYear(*engine::ParseIso8601("2025-01-01T00:30:00+01:00")), 1);
}

TEST(WallClock, ASetClockMovesWithTheRunAndByAdvance) {
    double elapsed = 0.0;
    engine::WallClock::Set(*engine::ParseIso8601("2024-03-01T10:00:00+01:00"), [&] { return elapsed; });
    elapsed = 90.0;
    engine::WallClock::Advance(hours(25));
    // 10:00:00 plus 90 s from the run and 25 h from Advance is 11:01:30 on the next day, in the
    // offset that was set.
    EXPECT_EQ(engine::FormatIso8601(engine::WallClock::Now(), false), "2024-03-02T11:01:30+01:00");
    engine::WallClock::Reset();
    EXPECT_FALSE(engine::WallClock::IsSet());
    // A bare number and a negative amount are both accepted; an unknown unit, a unit without a
    // number and a value too large are not.
    for (const char* d : {"25h", "90m", "30s", "2d", "3600", "-1h"}) EXPECT_TRUE(engine::ParseDuration(d)) << d;
    for (const char* d : {"", "h", "1x", "99999999999"}) EXPECT_FALSE(engine::ParseDuration(d)) << d;
}

}  // namespace
}  // namespace varno::testing
