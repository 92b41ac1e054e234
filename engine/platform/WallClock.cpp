/*
 * Supplies wall time from the system clock until Set or Advance stores a replacement in one
 * process-wide state, and turns moments and durations to and from text. While a replacement is
 * stored, UtcNow adds to its base the time its elapsed source has gained, and LocalOffset returns
 * the stored offset instead of asking the system. Reset drops the replacement. A mutex guards that
 * state; the parsing and formatting functions touch none of it.
 */
#include "engine/platform/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace varno::engine {
namespace {

using namespace std::chrono;

struct SetClock {
    WallTime utc;
    seconds localOffset{0};
    // Called with the mutex held, so it must not call back into WallClock: the mutex is not
    // recursive. When empty, the clock stands still.
    std::function<double()> elapsed;
    // Baseline taken from the source: if it read 12.0 at Set and reads 15.5 now, the clock has
    // moved 3.5 seconds.
    double elapsedAtSet = 0.0;
};

struct State {
    std::mutex mutex;  // the journal and the log may read the clock from any thread
    std::optional<SetClock> set;
};

State& Current() {
    static State state;
    return state;
}

// Depends on the moment passed in, since daylight saving can change the offset during the year.
seconds SystemLocalOffset(WallTime utc) {
    const std::time_t t = system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return seconds(local.tm_gmtoff);
}

// Takes exactly `digits` characters off the front: two digits of "03-01" give 3 and leave "-01".
// On failure `text` is left whole, but `out` may already be overwritten.
bool ReadNumber(std::string_view& text, int digits, int& out) {
    if (text.size() < static_cast<std::size_t>(digits)) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    text.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

WallTime WallClock::UtcNow() {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    if (!state.set) return system_clock::now();
    const SetClock& set = *state.set;
    const double moved = set.elapsed ? set.elapsed() - set.elapsedAtSet : 0.0;
    return set.utc + duration_cast<system_clock::duration>(duration<double>(moved));
}

seconds WallClock::LocalOffset() {
    {
        State& state = Current();
        std::lock_guard lock(state.mutex);
        if (state.set) return state.set->localOffset;
    }
    return SystemLocalOffset(system_clock::now());
}

// Holds no lock here, because both calls take the mutex themselves.
WallMoment WallClock::Now() {
    const auto utc = floor<seconds>(UtcNow());
    return {sys_seconds(utc), LocalOffset()};
}

void WallClock::Set(WallMoment moment, std::function<double()> elapsedSeconds) {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    // The source must be read before the next line moves it away.
    const double at = elapsedSeconds ? elapsedSeconds() : 0.0;
    state.set = SetClock{WallTime(moment.utc), moment.localOffset, std::move(elapsedSeconds), at};
}

void WallClock::Advance(seconds by) {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    // With no source given, a system clock that is advanced stops at its new moment and then moves
    // only by further calls.
    if (!state.set) {
        const auto now = system_clock::now();
        state.set = SetClock{now, SystemLocalOffset(now), nullptr, 0.0};
    }
    state.set->utc += by;
}

bool WallClock::IsSet() {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    return state.set.has_value();
}

void WallClock::Reset() {
    State& state = Current();
    std::lock_guard lock(state.mutex);
    state.set.reset();
}

// Each step eats what it recognises from the front of `text`, so whatever is left at the end is an
// error. "2024-03-01T10:00:00+02:00" reads as local 10:00 with offset 7200, giving 08:00 UTC.
std::optional<WallMoment> ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 4, year) || !Expect(text, '-') || !ReadNumber(text, 2, month) || !Expect(text, '-') ||
        !ReadNumber(text, 2, day))
        return std::nullopt;
    if (!text.empty()) {
        if (text.front() != 'T' && text.front() != ' ') return std::nullopt;
        text.remove_prefix(1);
        if (!ReadNumber(text, 2, hour) || !Expect(text, ':') || !ReadNumber(text, 2, minute)) return std::nullopt;
        // The comma drops the colon before the digits are read, so seconds may be absent, but a
        // colon with nothing after it is refused.
        if (!text.empty() && text.front() == ':' && (text.remove_prefix(1), !ReadNumber(text, 2, second)))
            return std::nullopt;
        if (!text.empty() && text.front() == '.') {  // fractions of a second are dropped
            text.remove_prefix(1);
            std::size_t digits = 0;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
            if (digits == 0) return std::nullopt;
            text.remove_prefix(digits);
        }
    }
    seconds offset{0};
    if (!text.empty()) {
        if (text == "Z") {
            text.remove_prefix(1);
        } else if (text.front() == '+' || text.front() == '-') {
            const int sign = text.front() == '-' ? -1 : 1;
            text.remove_prefix(1);
            int oh = 0, om = 0;
            if (!ReadNumber(text, 2, oh)) return std::nullopt;
            // The colon is optional: "+02:00", "+0200" and "+02" all give 7200.
            if (!text.empty() && text.front() == ':') text.remove_prefix(1);
            if (!text.empty() && !ReadNumber(text, 2, om)) return std::nullopt;
            if (oh > 18 || om > 59) return std::nullopt;
            offset = seconds(sign * (oh * 3600 + om * 60));
        } else {
            return std::nullopt;
        }
    }
    if (!text.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // The calendar check refuses month 0 and February 30 but accepts year 0, hence the separate
    // test.
    if (!date.ok() || year < 1) return std::nullopt;
    const sys_seconds local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    return WallMoment{local - offset, offset};
}

std::string FormatIso8601(const WallMoment& moment, bool utcForm) {
    const sys_seconds local = moment.utc + moment.localOffset;
    // Rounds down even before 1970, so the time of day left over is never negative.
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss time(local - day);
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                               static_cast<int>(time.seconds().count()));
    const long long offset = moment.localOffset.count();
    if (utcForm && offset == 0) {
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "Z");
    } else {
        // Split without its sign, since dividing a negative offset would make both parts negative:
        // -5400 prints as "-01:30".
        const long long magnitude = offset < 0 ? -offset : offset;
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02lld:%02lld",
                      offset < 0 ? '-' : '+', magnitude / 3600, magnitude % 3600 / 60);
    }
    return text;
}

// The offset is applied first: 2024-02-29T23:30Z at +01:00 is already March 1, 60 days after
// January 1, so the result is 61.
int LocalDayOfYear(const WallMoment& moment) {
    const auto day = floor<days>(moment.utc + moment.localOffset);
    const year_month_day date(day);
    const sys_days firstOfYear{date.year() / January / 1};
    return static_cast<int>((day - firstOfYear).count()) + 1;
}

// Strips the unit from the back, then the sign from the front, leaving only digits: "-2d" gives
// -172800.
std::optional<seconds> ParseDuration(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long long unit = 1;
    switch (text.back()) {
        case 's': unit = 1; text.remove_suffix(1); break;
        case 'm': unit = 60; text.remove_suffix(1); break;
        case 'h': unit = 3600; text.remove_suffix(1); break;
        case 'd': unit = 86400; text.remove_suffix(1); break;
        default: break;
    }
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Nine digits times 86400 stays far inside a long long, so the product below cannot overflow
    // before its limit is tested.
    if (text.empty() || text.size() > 9) return std::nullopt;  // bounded: at most about 30 years of seconds
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    value *= unit;
    // The limit is 100 years of 365 days, inclusive: "36500d" passes and "36501d" does not.
    if (value > 100LL * 365 * 86400) return std::nullopt;
    return seconds(negative ? -value : value);
}

}  // namespace varno::engine
