/*
 * Checks the timing and layout of two result screen widgets by running the engine for set lengths
 * of time. Each fixture builds a small object tree by hand and assigns the widget's fields, and
 * each test passes a data record to ShowWidget and looks at the widget between steps. The accuracy
 * widget moves a slider and a percentage text, and hides itself after an animated run. The stars
 * widget makes its stars from a template in a curved row and lights them through their animators.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gamecore/result/AccuracyWidget.h"
#include "gamecore/result/StarsWidget.h"
#include "gamecore/result/UICurveLayoutGroup.h"
#include "gamecore/result/UIStarElement.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

using engine::GameObject;
using engine::RectTransform;

class AccuracyWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::CreateWith<RectTransform>("Accuracy");
        widget = &object->AddComponent<AccuracyWidget>();
        slider = &GameObject::CreateWith<RectTransform>("Slider", &object->transform())->AddComponent<engine::Slider>();
        text = &GameObject::CreateWith<RectTransform>("Value", &object->transform())->AddComponent<engine::Text>();
        // The widget's references are assigned by hand here, so this must happen before the first
        // ShowWidget.
        widget->m_progressSlider = slider;
        widget->m_progressValueTextMeshProUGUI = text;
    }
    // Start 20 and end 80 out of 100 give slider values 0.2 and 0.8 and the texts "20%" and "80%"
    // that the tests expect.
    static std::shared_ptr<AccuracyData> Record(bool animate) {
        auto data = std::make_shared<AccuracyData>();
        data->StartProgress = 20.0f;
        data->EndProgress = 80.0f;
        data->MaxProgress = 100.0f;
        data->IsAnimate = animate;
        return data;
    }

    engine::Engine engine;
    AccuracyWidget* widget = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(AccuracyWidgetTest, WithoutAnimationShowsTheEndValueAtOnceAndStays) {
    widget->ShowWidget(Record(false), false);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(text->text(), "80%");
    // Longer than a whole animated run, so a hide left scheduled by mistake would show up here.
    engine.RunSeconds(3.0);
    EXPECT_TRUE(widget->IsShowedValue());
    EXPECT_FALSE(widget->IsAnimating());
}

TEST_F(AccuracyWidgetTest, AnimatedItWaitsRunsTheBarAndHidesItselfAfterAboutTwoSeconds) {
    widget->ShowWidget(Record(true), false);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_EQ(text->text(), "20%");
    engine.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);  // still in the first delay
    // One second in, a run from 0.2 to 0.8 should be near 0.5; the loose bounds leave room for
    // easing and frame steps.
    engine.RunSeconds(0.55);                 // halfway through the run
    EXPECT_GT(slider->value(), 0.4f);
    EXPECT_LT(slider->value(), 0.6f);
    engine.RunSeconds(0.6);  // arrived, in the second delay
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(text->text(), "80%");
    engine.RunSeconds(0.3);  // 1.9 s after showing
    EXPECT_TRUE(widget->IsShowedValue());
    // Brings the total to 2.1 s. Together with the check at 1.9 s this brackets the moment of
    // hiding at about two seconds.
    engine.RunSeconds(0.2);
    EXPECT_FALSE(widget->IsShowedValue());
    EXPECT_FALSE(widget->IsAnimating());
}

TEST_F(AccuracyWidgetTest, ShowingAgainRestartsAndHidingStopsTheAnimation) {
    widget->ShowWidget(Record(true), false);
    engine.RunSeconds(1.0);
    widget->ShowWidget(Record(true), false);  // starts over from the start value
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    // 2.9 s have passed since the first show but 1.9 s since the second. The widget is still
    // visible, so the first run's hide was dropped with it.
    engine.RunSeconds(1.9);
    EXPECT_TRUE(widget->IsShowedValue());

    // A still shown widget given a record without animation keeps the end value and stays.
    widget->ShowWidget(Record(false), false);
    engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_TRUE(widget->IsShowedValue());

    widget->ShowWidget(Record(true), false);
    // Hides in the middle of an animation; the wait of 2.5 s below is longer than that animation
    // would have needed to finish and hide the widget.
    widget->HideWidget(true);
    widget->ShowWidget(Record(false), false);
    engine.RunSeconds(2.5);
    EXPECT_TRUE(widget->IsShowedValue());  // the stopped animation does not hide it later
}

std::shared_ptr<const engine::AnimatorController> StarController() {
    // Loaded from the content folder on the first call and shared by the later tests in the same
    // process.
    static auto controller = engine::LoadAnimatorController(engine::ContentPath("ui/animators/Star.json"));
    return controller;
}

class StarsWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::CreateWith<RectTransform>("Stars");
        widget = &object->AddComponent<StarsWidget>();
        GameObject* row = GameObject::CreateWith<RectTransform>("Row", &object->transform());
        layout = &row->AddComponent<UICurveLayoutGroup>();
        // This star is the template and must be the row's first child; the stars that are shown
        // come in addition to it.
        GameObject* star = GameObject::CreateWith<RectTransform>("Star", &row->transform());
        star->AddComponent<engine::Animator>(StarController());
        star->AddComponent<UIStarElement>();
        widget->m_uiCurveLayoutGroup = layout;
    }
    static std::shared_ptr<StarsWidgetData> Record(int all, int active, bool animate) {
        auto data = std::make_shared<StarsWidgetData>();
        data->AllStarsCount = all;
        data->ActiveStarsCount = active;
        data->IsAnimate = animate;
        return data;
    }
    // Whether each star of the row is lit or lighting up.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (UIStarElement* star : widget->Stars())
            lit.push_back(star->StarAnimator()->GetCurrentStateName() != "star_hidden");
        return lit;
    }

    engine::Engine engine;
    StarsWidget* widget = nullptr;
    UICurveLayoutGroup* layout = nullptr;
};

TEST_F(StarsWidgetTest, AnimatedStarsLightOneAfterAnotherAndTheRestStayUnlit) {
    widget->ShowWidget(Record(3, 2, true), false);
    ASSERT_EQ(widget->Stars().size(), 3u);
    // The checks bracket each start: the first star lights between 0.45 and 0.55 s, the second
    // between 0.65 and 0.75 s. With two active stars out of three, the third is still unlit 2 s
    // later.
    engine.RunSeconds(0.45);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    engine.RunSeconds(0.1);  // 0.55 s
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    engine.RunSeconds(0.1);  // 0.65 s
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    engine.RunSeconds(0.1);  // 0.75 s
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
    engine.RunSeconds(2.0);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(widget->Stars()[0]->StarAnimator()->GetCurrentStateName(), "star_shown");
}

TEST_F(StarsWidgetTest, WithoutAnimationStarsLightAtOnceAndAReusedRowPutsOutTheSurplus) {
    widget->ShowWidget(Record(4, 3, false), false);
    // One tick lets the animators take up their new state before it is read.
    engine.Tick();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, false}));
    // The same row for a worse result: fewer stars, fewer lit.
    widget->ShowWidget(Record(3, 1, false), false);
    engine.Tick();
    // Going from four stars to three also shrinks the list, and the second and third stars, lit
    // before, have to be put out.
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    // The template (first child) is never one of the stars.
    EXPECT_FALSE(layout->transform().GetChild(0).gameObject().activeSelf());
}

TEST_F(StarsWidgetTest, RowBulgesUpwardsSymmetrically) {
    // No star needs to be lit, as only positions matter here. With three stars, index 1 is the
    // middle one and sits at the origin, while the outer two mirror each other to the left and
    // right and lie lower.
    widget->ShowWidget(Record(3, 0, false), false);
    auto stars = widget->Stars();
    auto pos = [&](int i) { return RectTransform::Of(stars[static_cast<std::size_t>(i)]->gameObject())->anchoredPosition(); };
    EXPECT_NEAR(pos(1).x, 0.0f, 1e-3f);
    EXPECT_NEAR(pos(1).y, 0.0f, 1e-3f);
    EXPECT_NEAR(pos(0).x, -pos(2).x, 1e-3f);
    EXPECT_LT(pos(0).x, 0.0f);
    EXPECT_LT(pos(0).y, 0.0f);
    EXPECT_NEAR(pos(0).y, pos(2).y, 1e-3f);
}

TEST_F(StarsWidgetTest, StarShowRestartsItsWaitAndHideForceCancelsIt) {
    widget->ShowWidget(Record(1, 0, false), false);
    UIStarElement* star = widget->Stars().at(0);
    star->Show(0.5f);
    engine.RunSeconds(0.3);
    star->Show(0.5f);  // waits 0.5 s from now
    // 0.6 s after the first Show, but only 0.3 s after the second. A wait that had not been
    // restarted would already have lit the star.
    engine.RunSeconds(0.3);
    EXPECT_EQ(Lit(), (std::vector<bool>{false}));
    engine.RunSeconds(0.3);
    EXPECT_EQ(Lit(), (std::vector<bool>{true}));

    star->HideForce();
    engine.Tick();
    star->Show(0.2f);
    // Cancels the 0.2 s wait before it ends; running 0.5 s afterwards shows that nothing lights
    // the star later and that no show is left pending.
    star->HideForce();
    engine.RunSeconds(0.5);
    EXPECT_EQ(Lit(), (std::vector<bool>{false}));
    EXPECT_FALSE(star->IsShowPending());
}

TEST_F(StarsWidgetTest, StarsKeepTheirStateWhileTheRowIsHidden) {
    widget->ShowWidget(Record(2, 2, false), false);
    engine.Tick();
    // Ticks run both while the row is inactive and after it returns, so a state lost on either
    // change would be seen. The stars must come back lit without another ShowWidget.
    widget->gameObject().SetActive(false);
    engine.Tick();
    widget->gameObject().SetActive(true);
    engine.Tick();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace varno
