#include "core/modules/model/UtcClock.h"

#include "engine/platform/WallClock.h"

namespace varno {
namespace {
std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}
}  // namespace

std::int64_t UtcClock::ToTicks(std::chrono::system_clock::time_point moment) {
    return UnixEpochTicks + std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count();
}

std::int64_t UtcClock::NowTicks() {
    if (auto& source = Source()) return source();
    // The wall clock, so a clock set for a run (--now) moves the profile's bonus times too.
    return ToTicks(engine::WallClock::UtcNow());
}

void UtcClock::SetSource(std::function<std::int64_t()> nowTicks) { Source() = std::move(nowTicks); }

}  // namespace varno
