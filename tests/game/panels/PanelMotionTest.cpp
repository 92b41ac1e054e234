#include "game/panels/PanelMotion.h"

#include <gtest/gtest.h>

namespace zaffle {
namespace {

// Poses across the show and hide states: fading in while rising from below, out while
// sinking, standing still when shown, and hands off in the hidden state (the panel is
// off then, and a shown-at-once panel goes from there straight to the shown pose).
TEST(PanelMotionTest, PosesFollowTheShowAndHideStates) {
    struct Case {
        const char* state;
        float time;
        bool known;
        float alpha;
        float offset;
    };
    const Case cases[] = {
        {"ui_panel_anim_showing", 0.0f, true, 0.0f, -90.0f},
        {"ui_panel_anim_showing", 1.0f, true, 1.0f, 0.0f},
        {"ui_panel_anim_showing", 2.5f, true, 1.0f, 0.0f},  // past its end: clamped
        {"ui_panel_anim_hiding", 0.0f, true, 1.0f, 0.0f},
        {"ui_panel_anim_hiding", 1.0f, true, 0.0f, -90.0f},
        {"ui_panel_anim_show", 0.4f, true, 1.0f, 0.0f},
        {"ui_panel_anim_hide", 0.4f, false, 1.0f, 0.0f},
        {"some_other_state", 0.5f, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const PanelMotion::Pose pose = PanelMotion::PoseFor(c.state, c.time, 90.0f);
        EXPECT_EQ(pose.known, c.known) << c.state << " at " << c.time;
        if (!c.known) continue;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f) << c.state << " at " << c.time;
        EXPECT_NEAR(pose.offset, c.offset, 1e-3f) << c.state << " at " << c.time;
    }
    // Halfway through showing it is more than half there (it eases out) and still below.
    const PanelMotion::Pose half = PanelMotion::PoseFor("ui_panel_anim_showing", 0.5f, 90.0f);
    EXPECT_GT(half.alpha, 0.5f);
    EXPECT_LT(half.alpha, 1.0f);
    EXPECT_LT(half.offset, 0.0f);
    EXPECT_GT(half.offset, -45.0f);
}

}  // namespace
}  // namespace zaffle
