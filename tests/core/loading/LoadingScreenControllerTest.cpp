/*
 * Drives the loading screen component through a live engine and reads the outcome both from its
 * getters and from the label and bar it writes to. The fixture builds a small UI tree and hands
 * its parts to the component. A test then calls Initialize, sets targets with ChangeProgress and
 * ticks frames that ease the displayed value toward the target. Setting a target also moves the
 * displayed value at once, so the tests keep the two effects apart by choosing the speed.
 */
#include "core/loading/LoadingScreenController.h"

#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace varno::engine;

namespace {

// Members are built in declaration order: the engine has to exist before its scene manager is
// fetched, and root before the children that take its transform as parent.
struct ScreenFixture : ::testing::Test {
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
    GameObject* root = RectTransform::CreateObject("LoadingScreen");
    Slider& bar = RectTransform::CreateObject("Bar", &root->transform())->AddComponent<Slider>();
    Text& label = RectTransform::CreateObject("Percent", &root->transform())->AddComponent<Text>();
    Image& icon = RectTransform::CreateObject("Icon", &root->transform())->AddComponent<Image>();
    GameObject* logo = RectTransform::CreateObject("Logo", &root->transform());
    GameObject* name = RectTransform::CreateObject("Name", &root->transform());
    LoadingScreenController& screen = root->AddComponent<LoadingScreenController>();

    void SetUp() override {
        screen.SetProgressBar(&bar);
        screen.SetPercent(&label);
        screen.SetGameIcon(&icon);
        screen.SetIcons("icon_android", "icon_ios");
        screen.SetTolvexLogo(logo);
        screen.SetGameNameText(name);
        // One frame passes after wiring, so the ticks a test counts start on a component that is
        // already running.
        engine.Tick();
    }
};

}  // namespace

TEST_F(ScreenFixture, InitializeResetsTheDisplayAndShowsTheBrandOnlyWhenAsked) {
    struct Case {
        bool showBrand;
        bool usePercents;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "brand " << c.showBrand << ", percents " << c.usePercents);
        // Hidden again for each case, so the activeSelf check below passes only if Initialize
        // shows the root.
        root->SetActive(false);
        bar.SetValue(0.7f);
        screen.SetUsePercents(c.usePercents);
        screen.Initialize(c.showBrand);

        EXPECT_TRUE(root->activeSelf());
        EXPECT_EQ(label.gameObject().activeSelf(), c.usePercents);
        EXPECT_EQ(icon.gameObject().activeSelf(), c.showBrand);
        EXPECT_EQ(logo->activeSelf(), c.showBrand);
        EXPECT_EQ(name->activeSelf(), c.showBrand);
        // Holds in all four cases: the sprite is chosen even when the icon's object stays hidden.
        EXPECT_EQ(icon.sprite(), "icon_android");
        EXPECT_EQ(screen.PercentValue(), 0.0f);
        EXPECT_EQ(screen.OldValue(), 0.0f);
        EXPECT_EQ(screen.Progress(), 1.0f);
        EXPECT_TRUE(screen.IsUpdating());
        screen.DeInitialize();
    }
}

TEST_F(ScreenFixture, ANewTargetMakesTheDisplayJumpToThePreviousOne) {
    screen.SetSpeed(0.0f);  // the display stays where the jumps put it
    screen.Initialize(true);
    EXPECT_EQ(label.text(), "0%");

    // ChangeProgress moves the display to OldValue and then stores the new target there. OldValue
    // is 0 after Initialize, so this first call leaves the display at 0, and only the second one
    // reaches 0.6789.
    screen.ChangeProgress(0.6789f);
    EXPECT_EQ(screen.PercentValue(), 0.0f);
    screen.ChangeProgress(0.9f);
    EXPECT_FLOAT_EQ(screen.PercentValue(), 0.6789f);
    EXPECT_FLOAT_EQ(screen.OldValue(), 0.9f);
    EXPECT_FLOAT_EQ(screen.Progress(), 0.9f);

    engine.Tick();
    EXPECT_EQ(label.text(), "67%");  // truncated, never rounded up
    // The bar gets the uncut fraction, so it can stand slightly ahead of the label.
    EXPECT_FLOAT_EQ(bar.value(), 0.6789f);
}

TEST_F(ScreenFixture, DisplayEasesByFrameTimeTimesSpeedWithTheFactorClamped) {
    screen.Initialize(false);
    screen.ChangeProgress(0.5f);  // from 0 toward 0.5
    engine.Tick();
    // One frame lasts 1/60 s and the default speed is 0.5, so the factor is about 0.0083 and the
    // display moves from 0 to about 0.0042.
    const float factor = (1.0f / 60.0f) * 0.5f;
    EXPECT_FLOAT_EQ(screen.PercentValue(), 0.5f * factor);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f * factor);

    screen.SetSpeed(1000.0f);  // factor above 1: lands on the target, never beyond
    engine.Tick();
    EXPECT_FLOAT_EQ(screen.PercentValue(), 0.5f);
    EXPECT_EQ(label.text(), "50%");
}

TEST_F(ScreenFixture, EndProgressFreezesAFullBarAndDeInitializeHidesTheScreen) {
    screen.Initialize(true);
    screen.ChangeProgress(0.3f);
    // Label and bar are full straight after this call, with no tick between, although the target
    // was only 0.3.
    screen.EndProgress();
    EXPECT_FALSE(screen.IsUpdating());
    EXPECT_EQ(label.text(), "100%");
    EXPECT_EQ(bar.value(), 1.0f);
    engine.RunFrames(3);
    EXPECT_EQ(bar.value(), 1.0f);

    screen.DeInitialize();
    EXPECT_FALSE(root->activeSelf());

    // Stopping only the display leaves what is shown.
    screen.Initialize(true);
    screen.ChangeProgress(0.4f);
    screen.SetSpeed(1000.0f);
    engine.Tick();
    screen.StopUpdateProgress();
    // If the display still ran, the clamped factor would carry it to 80% within these two frames.
    screen.ChangeProgress(0.8f);
    engine.RunFrames(2);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(label.text(), "40%");
}
