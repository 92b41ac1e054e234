/*
 * Checks the easing curves by themselves and then as float tweens use them. The first part
 * evaluates curves at known points and turns their names into text and back. The second part plays
 * tweens on the fixture's engine clock and compares the animated float with the curve, including
 * the choice of the default ease.
 */
#include "TweenTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace tween_test {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesTheCurve) {
    const auto& p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-4) << ToString(p.ease) << " at " << p.t;
}

// The expected values follow from the formulas. InOutQuad at 0.25 is 2 × 0.25² = 0.125, OutCirc at
// 0.5 is √(1 - 0.25), and InOutSine at 0.25 is (1 - cos 45°) / 2.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InOutSine, 0.25f, 0.1464466f}, EasePoint{Ease::OutSine, 0.5f, 0.7071068f},
                      EasePoint{Ease::InSine, 0.5f, 0.2928932f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      // OutBack overshoots before it settles.
                      EasePoint{Ease::OutBack, 0.6f, 1.0993517f},
                      // Progress outside 0..1 is clamped.
                      EasePoint{Ease::OutSine, 1.5f, 1.0f}, EasePoint{Ease::InOutSine, -0.5f, 0.0f}));

TEST(Ease, EveryCurveRunsFromZeroToOneAndParsesByName) {
    // The list is written by hand, so a new curve is covered here after it has been added.
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InCirc, Ease::OutCirc,
                   Ease::InOutCirc, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5) << ToString(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5) << ToString(e);
        EXPECT_EQ(TryParseEase(ToString(e)), e);
    }
    // Parsing ignores case, and an unknown name gives nullopt instead of some fallback curve.
    EXPECT_EQ(TryParseEase("outsine"), Ease::OutSine);
    EXPECT_EQ(TryParseEase("Bouncy"), std::nullopt);
}

class FloatTweenTest : public TweenFixture {};

TEST_F(FloatTweenTest, FollowsItsEaseOnTheFrameClockAndEndsExactly) {
    float value = 0.0f;
    int completed = 0;
    TweenHandle tween = tweens.To(value, 10.0f, 1.0f).SetEase(Ease::OutSine).OnComplete([&] { ++completed; });
    Play(0.5);
    // Half way through, OutSine is sin 45°, so the value is about 7.07 and not 5.
    EXPECT_NEAR(value, 10.0f * std::sin(3.14159265f / 4.0f), 1e-3);
    EXPECT_TRUE(tween.IsPlaying());
    Play(0.5);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // More frames after the end must not run the completion callback again.
    Play(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(FloatTweenTest, WithoutAnEaseUsesTheDefaultOne) {
    float quad = 0.0f, linear = 0.0f;
    tweens.To(quad, 1.0f, 1.0f);
    // The default changes before either tween has played a frame, yet the first one keeps OutQuad:
    // a tween takes the default that holds when it is made.
    tweens.SetDefaultEase(Ease::Linear);
    tweens.To(linear, 1.0f, 1.0f);
    Play(0.5);
    EXPECT_NEAR(quad, 0.75f, 1e-4);  // OutQuad
    EXPECT_NEAR(linear, 0.5f, 1e-4);
}

}  // namespace
}  // namespace tween_test
