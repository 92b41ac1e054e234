#pragma once
// Where frame time comes from: a fixed step (headless runs and tests) or the wall clock
// (the desktop window).
#include <chrono>

namespace varno::engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Starts a new frame and returns its length in seconds.
    virtual double Advance() = 0;
    // Seconds since the clock started, independent of time scale.
    virtual double RealSecondsSinceStart() const = 0;
};

// Every frame is exactly `step` seconds long; real time advances with it, so runs are
// deterministic and as fast as the machine allows.
class SimulatedClock final : public IClock {
public:
    explicit SimulatedClock(double step = 1.0 / 60.0) : m_step(step) {}
    double Advance() override {
        m_now += m_step;
        return m_step;
    }
    double RealSecondsSinceStart() const override { return m_now; }
    double Step() const { return m_step; }
    void SetStep(double step) { m_step = step; }

private:
    double m_step;
    double m_now = 0.0;
};

// Measures the wall clock. A frame longer than `maxFrame` (a debugger pause, a stalled
// window) counts as `maxFrame`, as engines do, so gameplay never takes a huge step.
class RealClock final : public IClock {
public:
    explicit RealClock(double maxFrame = 1.0 / 3.0);
    double Advance() override;
    double RealSecondsSinceStart() const override;

private:
    using Steady = std::chrono::steady_clock;
    double m_maxFrame;
    Steady::time_point m_start;
    Steady::time_point m_last;
};

}  // namespace varno::engine
