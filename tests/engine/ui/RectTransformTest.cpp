/*
 * Checks how anchors, pivot, offsets and scale turn into rectangles, and how the canvas scaler
 * derives its factor from the screen size. The placement cases build one panel, then change the
 * screen under it and read the same object again, so the rectangle must follow the current screen
 * without a layout pass. The single tests cover the links between the different ways to describe a
 * rectangle, moves made through the local position, hit tests and copies. The scaler cases compute
 * factors without an engine or a canvas, and the last test joins scaler and canvas.
 */
#include "UiTestSupport.h"

#include "engine/ui/Screen.h"

namespace varno::engine::test {
namespace {

// One rectangle described in either of two ways, with byOffsets choosing what a and b mean, and
// the screen rectangle it must give on two screen heights.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    bool byOffsets;     // position and size given as offsetMin / offsetMax
    Vector2 a, b;       // anchoredPosition and sizeDelta, or offsetMin and offsetMax
    Rect onReference;   // screen rectangle at 1080x1920
    Rect onTallPhone;   // at 1080x2340 (the scaler matches the width, so units stay pixels)
};

// Take the top left corner: the anchor is at y = 1920, the pivot 30 below it at 1890, and the box
// hangs 100 down from there, so its lower edge is 1790. On the taller screen the same steps give
// 2340 - 30 - 100 = 2210. The stretched one instead keeps its insets and grows: 1920 - 20 - 40 =
// 1860, then 2280.
const PlacementCase kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, false, {0, 0}, {200, 100},
     {440, 910, 200, 100}, {440, 1120, 200, 100}},
    {"top left corner", {0, 1}, {0, 1}, {0, 1}, false, {20, -30}, {200, 100},
     {20, 1790, 200, 100}, {20, 2210, 200, 100}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, true, {10, 20}, {-30, -40},
     {10, 20, 1040, 1860}, {10, 20, 1040, 2280}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, false, {0, 50}, {0, 200},
     {0, 50, 1080, 200}, {0, 50, 1080, 200}},
    {"right edge, right pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, false, {-10, 0}, {300, 100},
     {770, 910, 300, 100}, {770, 1120, 300, 100}},
};

class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, FollowsAnchorsAndPivotAcrossScreenSizes) {
    const PlacementCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = RectTransform::CreateObject("Panel", &canvas->transform());
    auto& rt = *RectTransform::Of(*go);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    if (c.byOffsets) {
        // Offsets are the distances of the rectangle's corners from the matching anchor corners,
        // so a positive minimum and a negative maximum both pull the edges inwards.
        rt.SetOffsetMin(c.a);
        rt.SetOffsetMax(c.b);
    } else {
        rt.SetSizeDelta(c.b);
        rt.SetAnchoredPosition(c.a);
    }
    ExpectRectNear(rt.screenRect(), c.onReference);

    Screen::Set(1080, 2340);
    // Nothing is ticked or rebuilt between the resize and this read.
    ExpectRectNear(rt.screenRect(), c.onTallPhone);

    // Half the reference: everything at half size and half position.
    Screen::Set(540, 960);
    Rect r = c.onReference;
    // Both screen sides are halved, so the scale factor is 0.5 whichever side the scaler matches.
    ExpectRectNear(rt.screenRect(), Rect(r.x / 2, r.y / 2, r.width / 2, r.height / 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, RectPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the spaces and the comma in the readable names
                             // are replaced: "bottom bar" becomes "bottom_bar". The names must
                             // also stay unique after that.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, OffsetsAndAnchoredPositionDescribeTheSameRectangle) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& rt = MakeRect("Box", *canvas, {0, 0}, {100, 100});
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // The size delta is the maximum offset minus the minimum: -30 - 10 = -40 and -40 - 20 = -60.
    // The anchored position is the minimum offset plus the pivot's share of that size: 10 - 20 =
    // -10 and 20 - 30 = -10.
    EXPECT_EQ(rt.sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    // Measured from the pivot: the width is 1080 - 40 = 1040, and with a centred pivot the left
    // edge lies at -520.
    ExpectRectNear(rt.rect(), Rect(-520, -930, 1040, 1860));
}

TEST_F(RectTransformTest, KeepsAnchoredPositionWhenTheParentResizes) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", *canvas, {0, 0}, {400, 400});
    auto& child = MakeRect("Child", panel.gameObject(), {0, 0}, {50, 50});
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-10, -10});
    // The anchor is the parent's top right corner, 200 from its centre on both axes, and the child
    // sits 10 inside it: 190.
    EXPECT_EQ(child.localPosition(), Vector3(190, 190, 0));

    panel.SetSizeDelta({600, 200});
    EXPECT_EQ(child.anchoredPosition(), Vector2(-10, -10));
    // The corner is now at (300, 100), so the local position changes to (290, 90) while the
    // anchored one stays the same.
    EXPECT_EQ(child.localPosition(), Vector3(290, 90, 0));
    ExpectRectNear(child.screenRect(), Rect(540 + 290 - 25, 960 + 90 - 25, 50, 50));
}

TEST_F(RectTransformTest, AdoptsMovesMadeThroughThePlainTransform) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& box = MakeRect("Box", *canvas, {0, 0}, {100, 100});
    box.SetAnchors({0, 0}, {0, 0});
    box.SetAnchoredPosition({100, 100});
    // A tween or an animation moves the object by its local position.
    box.SetLocalPosition({-340, -760, 5});
    EXPECT_EQ(box.anchoredPosition(), Vector2(200, 200));
    EXPECT_EQ(box.localPosition().z, 5.0f);
    ExpectRectNear(box.screenRect(), Rect(150, 150, 100, 100));
}

TEST_F(RectTransformTest, ScaleShrinksAroundThePivotAndZeroScaleHitsNothing) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& box = MakeRect("Box", *canvas, {0, 0}, {200, 200});
    box.SetLocalScale({0.5f, 0.5f, 1});
    // 200 scaled by a half leaves 100 around the unmoved centre (540, 960), so the left edge is
    // 540 - 50 = 490.
    ExpectRectNear(box.screenRect(), Rect(490, 910, 100, 100));
    EXPECT_TRUE(box.ContainsScreenPoint({540, 960}));
    // Inside the unscaled box, which starts at 440, but left of the scaled one. The hit test has
    // to take the scale into account.
    EXPECT_FALSE(box.ContainsScreenPoint({460, 960}));
    // A zero scale cannot be inverted to map the point back into the box, so even the centre must
    // miss.
    box.SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box.ContainsScreenPoint({540, 960}));
}

TEST_F(RectTransformTest, ScreenSpaceIgnoresTransformsAboveTheRootCanvas) {
    GameObject* root = GameObject::Create("UiRoot");
    root->transform().SetLocalPosition({1000, 1000, 0});
    root->transform().SetLocalScale({3, 3, 3});
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->transform().SetParent(&root->transform(), false);
    auto& box = MakeRect("Box", *canvas, {0, 0}, {100, 100});
    // Same result as for a canvas without a parent: neither the shift by 1000 nor the scale of 3
    // may reach the screen rectangle.
    ExpectRectNear(box.screenRect(), Rect(490, 910, 100, 100));
}

TEST_F(RectTransformTest, CopiesKeepTheRectangle) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& box = MakeRect("Box", *canvas, {30, 40}, {120, 80});
    box.SetPivot({0, 0});
    auto copy = box.Clone();
    // The rectangle fields can only be read through the derived type, so this also proves that the
    // copy is still a RectTransform. The pointer borrows from copy, which has to stay alive while
    // it is used.
    auto* rt = dynamic_cast<RectTransform*>(copy.get());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta(), Vector2(120, 80));
    EXPECT_EQ(rt->pivot(), Vector2(0, 0));
}

// --- canvas scaler ---

struct ScalerCase {
    Vector2 screen;
    ScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

class CanvasScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerFactor, ComputesTheFactorFromTheScreenSize) {
    const ScalerCase& c = GetParam();
    CanvasScaler scaler;
    scaler.SetUiScaleMode(c.mode);
    scaler.SetScreenMatchMode(c.match);
    scaler.SetMatchWidthOrHeight(c.matchWidthOrHeight);
    // Set in every case, but only the constant pixel size mode may return it. In the other modes a
    // 1.5 would show that the wrong value was used.
    scaler.SetScaleFactor(1.5f);
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
}

// The factor comes from two ratios, screen width / 1080 and screen height / 1920. A match of 0
// takes the width and 1 the height, as in 2340 / 1920 = 1.21875. For 2160x1920 the ratios are 2
// and 1: Expand takes the smaller, Shrink the larger. A match of 7 counts as 1, giving 3840 / 1920
// = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerFactor,
    ::testing::Values(
        ScalerCase{{1080, 1920}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        ScalerCase{{540, 960}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.3f, 0.5f},
        ScalerCase{{1080, 2340}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        ScalerCase{{1080, 2340}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1.21875f},
        // Halfway in log space: the geometric mean of the two ratios.
        ScalerCase{{1080, 2340}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                   1.10397f},
        ScalerCase{{2160, 1920}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.0f},
        ScalerCase{{2160, 1920}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 2.0f},
        // Out of range match values are clamped.
        ScalerCase{{1080, 3840}, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 7, 2.0f},
        ScalerCase{{3000, 100}, ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f}));

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInReferenceUnits) {
    GameObject* go = MakeCanvas("Canvas");
    auto& canvas = *go->GetComponent<Canvas>();
    Screen::Set(1440, 2560);
    EXPECT_NEAR(canvas.scaleFactor(), 1440.0f / 1080.0f, 1e-5f);
    // 1440 / 1080 and 2560 / 1920 are both 4/3, so dividing the pixels by the factor gives the
    // reference size back on both axes.
    EXPECT_NEAR(canvas.size().x, 1080, 1e-3f);
    EXPECT_NEAR(canvas.size().y, 1920, 1e-3f);
    ExpectRectNear(RectTransform::Of(*go)->screenRect(), Rect(0, 0, 1440, 2560));

    // Switching the scaler off leaves pixels as units.
    go->GetComponent<CanvasScaler>()->SetEnabled(false);
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_NEAR(canvas.size().x, 1440, 1e-3f);
}

}  // namespace
}  // namespace varno::engine::test
