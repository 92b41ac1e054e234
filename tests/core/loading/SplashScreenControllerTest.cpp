/*
 * Measures how long the splash stays up by ticking a live engine until IsShow turns false. The
 * splash plays the "show" state of an animator loaded from content, scales its speed to fit the
 * screen time, and ends once the animator is back in "default". Initialize starts it and
 * DeInitialize cuts it short.
 */
#include "core/loading/SplashScreenController.h"

#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace varno::engine;

namespace {

struct SplashFixture : ::testing::Test {
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
    GameObject* object = GameObject::Create("Splash");
    Animator& animator = object->AddComponent<Animator>(LoadAnimatorController(ContentPath("animators/Splash.json")));
    SplashScreenController& splash = object->AddComponent<SplashScreenController>();

    void SetUp() override { splash.SetAnimator(&animator); }

    // Frames until the splash reports it has finished.
    int FramesShown() {
        // The cap ends the loop if the splash never finishes, so a test fails on its frame range
        // instead of hanging.
        int frames = 0;
        while (splash.IsShow() && frames < 10000) {
            engine.Tick();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(SplashFixture, PlaysTheOneSecondClipOverTheScreenTime) {
    object->SetActive(false);
    splash.Initialize();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(splash.IsShow());
    // Speed is clip length over screen time: 1 s over the default 2.5 s gives 0.4.
    EXPECT_FLOAT_EQ(animator.speed(), 1.0f / 2.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "show");

    // 2.5 s at 60 frames a second, plus the frame in which the check sees "default".
    const int frames = FramesShown();
    EXPECT_GE(frames, 150);
    EXPECT_LE(frames, 152);
    EXPECT_EQ(animator.GetCurrentStateName(), "default");
}

TEST_F(SplashFixture, ScreenTimeSetsTheLength) {
    splash.SetScreenTime(1.0f);
    splash.Initialize();
    const int frames = FramesShown();
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
}

TEST_F(SplashFixture, DeInitializeStopsAndHidesIt) {
    splash.Initialize();
    engine.RunFrames(10);
    splash.DeInitialize();
    EXPECT_FALSE(splash.IsShow());
    EXPECT_FALSE(object->activeSelf());
    // Longer than the roughly 150 frames of a full run, so a leftover check would have had time to
    // act.
    engine.RunFrames(200);
    EXPECT_FALSE(splash.IsShow());
}

TEST_F(SplashFixture, WithoutAnAnimatorTheSplashEndsOnTheNextFrame) {
    splash.SetAnimator(nullptr);
    splash.Initialize();
    EXPECT_TRUE(splash.IsShow());
    engine.Tick();
    EXPECT_FALSE(splash.IsShow());
}
