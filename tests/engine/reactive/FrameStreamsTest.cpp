/*
 * Pins down the exact frame in which per-frame streams, one-shot timers and intervals call back.
 * Callbacks note Time::FrameCount() or count themselves while the engine is run for a set number
 * of frames, and the lists are then compared whole, so a missing, early or extra call fails. The
 * timer tests with exact times use a simulated clock that moves by a fixed step, which makes the
 * due frame a matter of arithmetic. Work runs only while an engine ticks, but its handles may be
 * disposed after the engine is gone.
 */
#include "engine/debug/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace varno::engine;

namespace {
std::unique_ptr<SimulatedClock> Step(double seconds) { return std::make_unique<SimulatedClock>(seconds); }

// Frames in which a callback ran.
struct FrameRecorder {
    std::vector<std::int64_t> frames;
    Observable::Callback Callback() {
        // Captures this, so the recorder must stay in place while the stream lives. The tests
        // declare it before the subscription, which is therefore destroyed first.
        return [this] { frames.push_back(Time::FrameCount()); };
    }
};
}  // namespace

TEST(FrameStreams, EveryUpdateRunsFromTheNextFrameOnUntilDisposed) {
    Engine engine;
    FrameRecorder rec;
    auto sub = Observable::EveryUpdate(rec.Callback());
    engine.RunFrames(3);
    sub.Dispose();
    engine.RunFrames(2);
    EXPECT_EQ(rec.frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(FrameStreams, WorkStartedInsideAFrameFirstRunsInTheNextFrame) {
    Engine engine;
    FrameRecorder every, next, timer;
    Subscription a, b, c;
    // Puts the start of the work in frame 2, so the expected frames cannot be mistaken for those
    // of work started before the first tick.
    engine.RunFrames(1);
    // Started in an update hook before the scheduler's own, and a timer due at once.
    engine.Loop().AddHook(FramePhase::Update, "starter", [&] {
        if (Time::FrameCount() != 2) return;
        a = Observable::EveryUpdate(every.Callback());
        b = Observable::NextFrame(next.Callback());
        c = Observable::Timer(0.0, timer.Callback());
    });
    // Covers frames 2, 3 and 4. The work starts during frame 2, so the stream runs in 3 and 4 and
    // the two one-shots in 3 alone.
    engine.RunFrames(3);
    EXPECT_EQ(every.frames, (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(next.frames, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(timer.frames, (std::vector<std::int64_t>{3}));
}

TEST(FrameStreams, PerFrameStreamsRunAfterComponentsAndTimersBeforeThem) {
    Engine engine;
    std::vector<std::string> order;
    // The registration order is component, stream, timer. The expected order differs from it, so
    // it must come from the frame's own structure.
    engine.Loop().AddHook(FramePhase::Update, "component", [&] { order.push_back("component"); });
    auto stream = Observable::EveryUpdate([&] { order.push_back("stream"); });
    auto timer = Observable::Timer(0.0, [&] { order.push_back("timer"); });
    engine.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "component", "stream"}));
}

TEST(FrameStreams, CallbackMayDisposeItsOwnSubscription) {
    Engine engine;
    int calls = 0;
    // Declared first so that the callback can capture it by reference; the callback runs from a
    // tick, when the assignment below has been made.
    Subscription sub;
    sub = Observable::EveryUpdate([&] {
        if (++calls == 2) sub.Dispose();
    });
    engine.RunFrames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(engine.Get<ReactiveScheduler>().FrameStreamCount(), 0u);
}

TEST(FrameStreams, OwnerExpiryStopsStreamsAndTimers) {
    Engine engine;
    auto owner = std::make_shared<int>(0);
    FrameRecorder every, timer;
    auto a = Observable::EveryUpdate(owner, every.Callback());
    // A period of zero does not loop within a frame: it gives one call per frame, as the expected
    // 1 and 2 show.
    auto b = Observable::Interval(owner, 0.0, timer.Callback());
    engine.RunFrames(2);
    // Drops the last strong reference. If a stream held its owner strongly, the owner would live
    // on and frames 3 and 4 would be recorded too.
    owner.reset();
    engine.RunFrames(2);
    EXPECT_EQ(every.frames, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(timer.frames, (std::vector<std::int64_t>{1, 2}));
    // Expired work is removed from the scheduler, not just skipped, so the counts fall to zero
    // without a Dispose.
    EXPECT_EQ(engine.Get<ReactiveScheduler>().FrameStreamCount(), 0u);
    EXPECT_EQ(engine.Get<ReactiveScheduler>().TimerCount(), 0u);

    // An owner that is already gone starts nothing.
    auto gone = Observable::NextFrame(std::weak_ptr<const void>{}, every.Callback());
    EXPECT_FALSE(gone.IsActive());
}

TEST(FrameStreams, DisposingReleasesTheCallbackAtOnce) {
    Engine engine;
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto sub = Observable::Timer(10.0, [captured] {});
    // From here the timer's callback holds the one remaining reference, so `watch` tells whether
    // that callback still exists.
    captured.reset();
    EXPECT_FALSE(watch.expired());
    sub.Dispose();
    EXPECT_TRUE(watch.expired());
}

TEST(FrameStreams, ExceptionInOneCallbackIsLoggedAndOthersGoOn) {
    Engine engine;
    LogCapture log;
    int calls = 0;
    auto thrower = Observable::EveryUpdate([] { throw std::runtime_error("broken stream"); });
    auto other = Observable::EveryUpdate([&] { ++calls; });
    engine.RunFrames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken stream"), 2);  // the throwing stream keeps running
}

TEST(FrameStreams, HandlesMayOutliveTheEngine) {
    Subscription sub;
    {
        Engine engine;
        sub = Observable::EveryUpdate([] {});
        engine.Tick();
    }
    sub.Dispose();
    EXPECT_FALSE(sub.IsActive());
}

// The due frame is the first n, counted from 1, for which n * step reaches `seconds`: a delay of
// 1.0 at a step of 0.25 gives frame 4. Zero and negative delays give frame 1.
struct TimerCase {
    double step;
    double seconds;
    std::int64_t expectedFrame;
};

class TimerFrames : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerFrames, OneShotFiresInFirstFrameReachingItsTime) {
    const auto& c = GetParam();
    Engine engine(Step(c.step));
    FrameRecorder rec;
    auto sub = Observable::Timer(c.seconds, rec.Callback());
    // Runs five frames past the due one, so a one-shot that fired again would add to the list.
    engine.RunFrames(c.expectedFrame + 5);
    EXPECT_EQ(rec.frames, (std::vector<std::int64_t>{c.expectedFrame}));
    EXPECT_EQ(engine.Get<ReactiveScheduler>().TimerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimerFrames,
                         ::testing::Values(TimerCase{0.1, 0.25, 3},   // 0.1, 0.2, 0.3
                                           TimerCase{0.1, 0.3, 3},    // exactly on a frame end despite float sums
                                           TimerCase{0.1, 0.1, 1},
                                           TimerCase{0.1, 0.0, 1},    // never at once: next frame
                                           TimerCase{0.1, -1.0, 1},
                                           TimerCase{1.0 / 60.0, 1.0, 60},
                                           TimerCase{0.25, 1.0, 4}));

TEST(Timers, ScaledTimeByDefaultUnscaledOnRequest) {
    Engine engine(Step(0.1));
    // Each 0.1 step now counts as 0.05 of scaled time: 0.2 seconds take four frames scaled and two
    // unscaled.
    engine.Loop().SetTimeScale(0.5f);
    FrameRecorder scaled, unscaled;
    auto a = Observable::Timer(0.2, scaled.Callback());
    auto b = Observable::Timer(0.2, unscaled.Callback(), true);
    engine.RunFrames(6);
    EXPECT_EQ(scaled.frames, (std::vector<std::int64_t>{4}));
    EXPECT_EQ(unscaled.frames, (std::vector<std::int64_t>{2}));

    // A paused game holds scaled timers.
    engine.Loop().SetTimeScale(0.0f);
    FrameRecorder paused;
    auto c = Observable::Timer(0.05, paused.Callback());
    // One second of clock time passes, far more than the 0.05 delay, but scaled time stands still.
    engine.RunFrames(10);
    EXPECT_TRUE(paused.frames.empty());
}

TEST(Timers, IntervalCallsAtMultiplesOfItsPeriodWithoutDrift) {
    Engine engine(Step(0.1));
    FrameRecorder rec;
    auto sub = Observable::Interval(0.3, rec.Callback());
    // Reaches time 3.1, enough for ten periods. An error carried from one call to the next would
    // in time move a call to a neighbouring frame and break the list.
    engine.RunFrames(31);
    EXPECT_EQ(rec.frames, (std::vector<std::int64_t>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
}

TEST(Timers, IntervalRunsAtMostOncePerFrameMergingMissedPeriods) {
    Engine engine(Step(0.25));
    FrameRecorder rec;
    auto sub = Observable::Interval(0.1, rec.Callback());
    // Frame 1 reaches 0.25 and passes both 0.1 and 0.2, yet makes one call; frame 2 reaches 0.5
    // and merges 0.3, 0.4 and 0.5.
    engine.RunFrames(4);
    EXPECT_EQ(rec.frames, (std::vector<std::int64_t>{1, 2, 3, 4}));

    // Back on its grid afterwards: a step shorter than the period gives calls at 0.1 multiples.
    static_cast<SimulatedClock&>(engine.Loop().Clock()).SetStep(0.05);
    rec.frames.clear();
    engine.RunFrames(4);  // time 1.05, 1.1, 1.15, 1.2
    // Frame 4 at time 1.0 used up that multiple, so the next calls are due at 1.1 and 1.2, in
    // frames 6 and 8.
    EXPECT_EQ(rec.frames, (std::vector<std::int64_t>{6, 8}));
}

TEST(Timers, IntervalStopsOnDisposeFromItsOwnCallback) {
    Engine engine(Step(0.1));
    int calls = 0;
    Subscription sub;
    sub = Observable::Interval(0.1, [&] {
        if (++calls == 3) sub.Dispose();
    });
    engine.RunFrames(10);
    EXPECT_EQ(calls, 3);
}
