/*
 * Checks the screen state that the static Screen functions expose: size, safe area, orientation
 * and the change event. That state belongs to the engine that is currently alive, so every test
 * needs an engine before it touches Screen. Rectangles are in pixels with y growing upwards, which
 * puts a notch at the top into the height of the safe area and a bar at the bottom into its y.
 */
#include "engine/ui/Screen.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace varno::engine::test {
namespace {

// A new engine for each test brings back the default screen, so sizes set in one test cannot reach
// the next.
class ScreenTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ScreenTest, DefaultsToAPortraitPhoneWithAFullSafeArea) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_GT(Screen::Dpi(), 0.0f);
}

TEST_F(ScreenTest, ChangesRaiseTheEventOnceWithTheNewState) {
    std::vector<ScreenInfo> seen;
    Screen::Changed().Subscribe([&](const ScreenInfo& info) { seen.push_back(info); });
    Rect notched(0, 0, 1080, 2260);  // 80 px notch at the top
    Screen::Set(1080, 2340, notched);
    Screen::Set(1080, 2340, notched);  // no change, no event
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].height, 2340);
    EXPECT_EQ(seen[0].safeArea, notched);
    EXPECT_EQ(Screen::SafeArea(), notched);

    // The size stays the same here: a new safe area alone is a change and raises the event too.
    Screen::SetSafeArea(Rect(0, 0, 1080, 2340));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].safeArea, Rect(0, 0, 1080, 2340));
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreenAndBadSizesAreRefused) {
    Screen::Set(1000, 2000, Rect(-50, 100, 2000, 3000));
    // The requested area spans x from -50 to 1950 and y from 100 to 3100. Cut to 1000x2000, that
    // leaves 0 to 1000 and 100 to 2000, a height of 1900.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 100, 1000, 1900));
    EXPECT_THROW(Screen::Set(0, 100), std::invalid_argument);
    // The refused call must leave the earlier size untouched.
    EXPECT_EQ(Screen::Width(), 1000);
}

TEST_F(ScreenTest, EachEngineStartsWithTheDefaultScreen) {
    Screen::Set(720, 1280);
    {
        // The inner engine takes over as the current one and hands back to the outer one when its
        // scope ends.
        Engine other;
        EXPECT_EQ(Screen::Width(), 1080);
    }
    EXPECT_EQ(Screen::Width(), 720);
}

TEST_F(ScreenTest, TurningTheDeviceSwapsTheSidesAndTurnsTheInsets) {
    // A notch of 80 at the top and a home bar of 40 at the bottom.
    Screen::Set(1080, 2340, Rect(0, 40, 1080, 2220));
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::Width(), 2340);
    EXPECT_EQ(Screen::Height(), 1080);
    // The device's top is now on the left, its bottom on the right.
    EXPECT_EQ(Screen::SafeArea(), Rect(80, 0, 2220, 1080));
    EXPECT_EQ(Screen::GetDeviceOrientation(), DeviceOrientation::LandscapeLeft);

    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    // Turned the other way, the home bar's 40 is on the left.
    EXPECT_EQ(Screen::SafeArea(), Rect(40, 0, 2220, 1080));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 1080, 2220));

    // A wide size set directly counts as landscape.
    Screen::Set(1920, 1080);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace varno::engine::test
