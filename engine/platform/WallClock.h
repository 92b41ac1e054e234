#pragma once
// The wall clock: the moment of the day as the device tells it, in UTC and in local time.
// Distinct from the frame clock (engine/runtime), which measures the run's own time. By
// default it is the system clock and the system's time zone; tests and the command line set
// it to a chosen moment (`--now`) and move it on (a script's `advance-clock`), so rules that
// depend on the calendar day or on hours since an install can be played out in seconds.
//
// A set clock moves on with the run's own time when an elapsed-time source is given (the
// program gives the frame clock's real time, so a fixed-step run reads the same moments each
// time), and stands still otherwise.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varno::engine {

using WallTime = std::chrono::system_clock::time_point;

// A moment to the second with the local offset that goes with it (years 1 to 9999, as
// records store them).
struct WallMoment {
    std::chrono::sys_seconds utc;
    std::chrono::seconds localOffset{0};  // local time = utc + localOffset
    friend bool operator==(const WallMoment&, const WallMoment&) = default;
};

class WallClock {
public:
    WallClock() = delete;

    static WallTime UtcNow();
    // The offset of local time from UTC now (the system's time zone unless the clock is set).
    static std::chrono::seconds LocalOffset();
    // UtcNow() + LocalOffset(), as a time point whose calendar fields read as local time.
    static WallTime LocalNow() { return UtcNow() + LocalOffset(); }

    // The current moment with its local offset, to the second.
    static WallMoment Now();

    // Fixes the clock at `moment` (from 1970 on); it then moves only with `elapsedSeconds`
    // (when given) and Advance.
    static void Set(WallMoment moment, std::function<double()> elapsedSeconds = nullptr);
    // Moves a set clock on by `by` (negative goes back); a system clock becomes a set one at
    // its current moment first.
    static void Advance(std::chrono::seconds by);
    static bool IsSet();
    // Back to the system clock.
    static void Reset();

};

// ISO 8601: "2024-03-01T10:00:00Z", "2024-03-01T10:00:00+02:00", "2024-03-01 10:00",
// "2024-03-01" (midnight); fractions of a second are dropped. Without an offset the moment is
// UTC and its local time is UTC. None for anything else (February 30 included).
std::optional<WallMoment> ParseIso8601(std::string_view text);
// "2024-03-01T10:00:00Z" for offset 0 when `utcForm`, else "2024-03-01T12:00:00+02:00".
std::string FormatIso8601(const WallMoment& moment, bool utcForm);

// Day of the year (1 to 366) of the moment's local calendar date.
int LocalDayOfYear(const WallMoment& moment);

// A duration such as "25h", "90m", "30s", "2d" or "3600" (seconds); none when it does not read.
std::optional<std::chrono::seconds> ParseDuration(std::string_view text);

}  // namespace varno::engine
