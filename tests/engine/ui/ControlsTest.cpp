/*
 * Checks what sliders, images, texts and toggles hold after a setter runs, and what they pass on
 * to listeners and to the visuals they drive. Tests of plain values build the control as a local
 * with no scene, while those that look at rectangles or checkmarks use the UiTest fixture and
 * build objects under a canvas. Listeners record into locals captured by reference, so a missing
 * or surplus notification fails as well as a wrong value. The clamping rules form a table that
 * feeds one parameterised test.
 */
#include "UiTestSupport.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <vector>

namespace varno::engine::test {
namespace {

struct SliderCase {
    // Ends up as the test's name suffix, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    float min, max;
    bool wholeNumbers;
    float set;
    float expected;
};

class SliderClamping : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderClamping, KeepsTheValueWithinItsBounds) {
    const SliderCase& c = GetParam();
    Slider slider;
    // The maximum goes first so the range is not inverted on the way: for 10 to 20, setting the
    // minimum first would lift it above the default maximum of 1.
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.wholeNumbers);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// NaN compares false with everything, so a plain pair of bound checks could let it through; the
// row expects 0. With the minimum at 5 and the maximum at 1 the minimum wins, so 3 becomes 5.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamping,
                         ::testing::Values(SliderCase{"InRange", 0, 1, false, 0.25f, 0.25f},
                                           SliderCase{"Below", 0, 1, false, -3, 0},
                                           SliderCase{"Above", 0, 1, false, 1.5f, 1},
                                           SliderCase{"NaN", 0, 1, false, NAN, 0},
                                           SliderCase{"OtherRange", 10, 20, false, 25, 20},
                                           SliderCase{"WholeRoundsToNearest", 0, 10, true, 3.6f, 4},
                                           SliderCase{"WholeClamped", 0, 10, true, 12.2f, 10},
                                           SliderCase{"MinAboveMaxSitsAtMin", 5, 1, false, 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderTest, RaisesValueChangedOnlyForRealChanges) {
    Slider slider;
    std::vector<float> seen;
    slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7);  // clamped to 1
    slider.SetValue(2);  // still 1
    slider.SetValueWithoutNotify(0.1f);
    // Five calls leave two entries: the repeated 0.5 and the 2 that clamps to the current 1 change
    // nothing, and 0.1 is set silently.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);

    // Narrowing the range moves the value and says so.
    slider.SetMinValue(0.3f);
    // The silent 0.1 did take effect, and it now lies below the new minimum, so the slider lifts
    // it to 0.3.
    EXPECT_FLOAT_EQ(slider.value(), 0.3f);
    EXPECT_EQ(seen.back(), 0.3f);
}

TEST(SliderTest, NormalizedValueMapsTheRange) {
    Slider slider;
    slider.SetMaxValue(200);
    slider.SetMinValue(100);
    slider.SetNormalizedValue(0.25f);
    // 100 + 0.25 * (200 - 100) = 125.
    EXPECT_FLOAT_EQ(slider.value(), 125);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    slider.SetNormalizedValue(3);
    EXPECT_FLOAT_EQ(slider.value(), 200);
    slider.SetMaxValue(100);  // empty range
    // With both bounds at 100 the width is zero, and dividing by it would give NaN; the expected
    // answer is 0.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

using SliderVisualsTest = UiTest;

TEST_F(SliderVisualsTest, FillAndHandleFollowTheValue) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& bar = MakeRect("Progress", *canvas, {0, 0}, {1000, 40});
    auto& fillArea = MakeRect("Fill Area", bar.gameObject(), {0, 0}, {0, 0});
    fillArea.SetAnchors({0, 0}, {1, 1});
    auto& fill = MakeRect("Fill", fillArea.gameObject(), {0, 0}, {0, 0});
    fill.SetAnchors({0, 0}, {1, 1});
    auto& handle = MakeRect("Handle", fillArea.gameObject(), {0, 0}, {20, 20});
    auto& slider = bar.gameObject().AddComponent<Slider>();
    // Only input is switched off: the visuals must still follow values set from code, as in a
    // progress bar.
    slider.SetInteractable(false);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);

    slider.SetValue(0.55f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.55f);
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.0f);
    // The bar is 1000 wide and centred on x 540, so it starts at 40, and 0.55 of it is 550.
    ExpectRectNear(fill.screenRect(), Rect(40, 940, 550, 40));
    EXPECT_NEAR(handle.screenRect().center().x, 40 + 550, 0.01f);

    slider.SetDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right edge, so its left anchor is 1 - 0.55 = 0.45.
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.45f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);

    // A filled image shows the value by its fill amount instead.
    auto& image = fill.gameObject().AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    slider.SetValue(0.8f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.8f);
    // The anchors go back to the full area, or the value would be applied twice. The direction is
    // still right to left, so a fill driven by anchors would have its left one at 0.2.
    EXPECT_FLOAT_EQ(fill.anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
}

TEST(ImageTest, FillAmountIsClamped) {
    Image image("icon_coin");
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(image.sprite(), "icon_coin");
}

TEST(TextTest, RaisesTextChangedForNewTextOnly) {
    Text text("Loading");
    int changes = 0;
    text.onTextChanged.Subscribe([&](const std::string&) { ++changes; });
    text.SetText("Loading");
    text.SetText("Loading 10%");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text.text(), "Loading 10%");
}

using ToggleTest = UiTest;

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckmark) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& box = MakeRect("Sound", *canvas, {0, 0}, {100, 100});
    auto& check = MakeRect("Check", box.gameObject(), {0, 0}, {80, 80}).gameObject().AddComponent<Image>();
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    // Assigning the graphic syncs it at once: the toggle starts off, so the checkmark is hidden
    // before any click.
    EXPECT_FALSE(check.enabled());
    std::vector<bool> seen;
    toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    toggle.SetInteractable(false);
    EXPECT_FALSE(toggle.Click());
    // The refused click adds no entry, so the single true comes from the first one.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto& group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        auto& t = MakeRect(name, *canvas, {0, 0}, {10, 10}).gameObject().AddComponent<Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    // Switching on the second toggle made the group switch off the first.
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[1]->SetIsOn(false);  // the last one on cannot be switched off
    EXPECT_TRUE(toggles[1]->isOn());
    group.SetAllowSwitchOff(true);
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace varno::engine::test
