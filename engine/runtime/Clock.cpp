/*
 * Measures frame lengths as differences between monotonic clock readings.
 */
#include "engine/runtime/Clock.h"

#include <algorithm>

namespace varno::engine {

RealClock::RealClock(double maxFrame) : m_maxFrame(maxFrame), m_start(Steady::now()), m_last(m_start) {}

double RealClock::Advance() {
    auto now = Steady::now();
    double dt = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    // With a cap of 1/3, a 2 s stall returns 1/3; the excess is dropped, not carried over.
    return std::clamp(dt, 0.0, m_maxFrame);
}

double RealClock::RealSecondsSinceStart() const {
    return std::chrono::duration<double>(Steady::now() - m_start).count();
}

}  // namespace varno::engine
