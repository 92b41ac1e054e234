#pragma once
// Wall-clock moments as the profile stores them: 100-nanosecond ticks since
// 0001-01-01 00:00 UTC. The source can be replaced (tests, a debug option that moves time
// forward); by default it is the system clock.
#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>

namespace varno {

// A span of ticks.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class UtcClock {
public:
    // 1970-01-01 00:00 UTC in ticks.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    UtcClock() = delete;

    static std::int64_t NowTicks();
    static std::int64_t ToTicks(std::chrono::system_clock::time_point moment);

    // Replaces the source of NowTicks; an empty function restores the system clock.
    static void SetSource(std::function<std::int64_t()> nowTicks);
};

}  // namespace varno
