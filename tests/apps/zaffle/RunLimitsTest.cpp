#include "apps/zaffle/play/RunLimits.h"

#include <gtest/gtest.h>

namespace zaffle::play {
namespace {

varno::engine::FrameTime At(double gameSeconds, double realSeconds, std::int64_t frame) {
    varno::engine::FrameTime time;
    time.time = gameSeconds;
    time.realtimeSinceStartup = realSeconds;
    time.frameCount = frame;
    return time;
}

// --seconds counts the game's time: on a window's real clock a stalled frame counts for less
// game time than passed on the wall, and a slowed game runs longer.
TEST(RunLimits, SecondsAreGameTimeAndFramesAreFrames) {
    const RunLimits seconds{std::nullopt, 10.0};
    EXPECT_FALSE(seconds.Reached(At(9.5, 12.0, 500))) << "the wall clock is past 10 s, the game is not";
    EXPECT_TRUE(seconds.Reached(At(10.0, 10.0, 600)));
    EXPECT_TRUE(seconds.Reached(At(10.0 - 1e-12, 8.0, 600))) << "a sum of frame steps that falls short by rounding";

    const RunLimits frames{120, std::nullopt};
    EXPECT_FALSE(frames.Reached(At(100.0, 100.0, 119)));
    EXPECT_TRUE(frames.Reached(At(0.1, 0.1, 120)));

    EXPECT_FALSE(RunLimits{}.Any());
    EXPECT_FALSE(RunLimits{}.Reached(At(1e6, 1e6, 1000000)));
}

}  // namespace
}  // namespace zaffle::play
