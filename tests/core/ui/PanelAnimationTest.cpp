/*
 * Checks the pieces that move and size panels: UIPanelAnimator driving an engine Animator, an
 * animated widget, an opacity tween, the safe area of a canvas, and helpers that use children as
 * list cells. The animator tests read the parameters and states the animator ends up with, and the
 * timed ones run the engine for a stretch and look again. The safe area tests set a screen of
 * their own and compare the rectangle's offsets.
 */
#include "UiTestFixture.h"

#include "core/ui/CanvasGroupTween.h"
#include "core/ui/DeviceChange.h"
#include "core/ui/TransformExtension.h"
#include "core/ui/UIScreenSafeArea.h"
#include "core/ui/UiAnimatedWidget.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace varno::testing {
namespace {

class PanelAnimatorTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* object = engine::GameObject::Create("Animated");
    // The members are initialised in this order: the engine exists before the object, and the
    // object before its animator.
    engine::Animator& animator = object->AddComponent<engine::Animator>(PanelAnimController());
};

TEST_F(PanelAnimatorTest, PlayShowInstantlyJumpsToTheShownPoseAtSpeedZero) {
    UIPanelAnimator::Config show;
    show.m_speed = 2.0f;
    show.m_horizontalAlign = UIPanelAnimator::MoveHorizontalAlign::Right;
    show.m_verticalAlign = UIPanelAnimator::MoveVerticalAlign::Top;
    show.m_useScale = true;
    UIPanelAnimator panelAnimator(&animator, show, {});
    // An instant show sets speed 0 in place of the configured 2 and reaches the shown state
    // without a tick. Right arrives in the animator as 2 and Top as 1.
    panelAnimator.PlayShow(true);
    EXPECT_EQ(animator.speed(), 0.0f);
    EXPECT_TRUE(animator.GetBool("use_instance"));
    EXPECT_TRUE(animator.GetBool("use_scale"));
    EXPECT_EQ(animator.GetInteger("horizontal_align"), 2);
    EXPECT_EQ(animator.GetInteger("vertical_align"), 1);
    EXPECT_TRUE(panelAnimator.IsShow());
    EXPECT_FALSE(panelAnimator.IsHide());
}

TEST_F(PanelAnimatorTest, SpeedFromTheConfigAndAFloorForZero) {
    struct Case {
        float configured;
        float played;
    };
    // Zero and negative speeds both play at 0.01, so the move still goes forward. The tested
    // config is the third constructor argument, the one PlayHide reads.
    for (Case c : {Case{1.5f, 1.5f}, Case{0.0f, 0.01f}, Case{-3.0f, 0.01f}}) {
        UIPanelAnimator::Config config;
        config.m_speed = c.configured;
        UIPanelAnimator panelAnimator(&animator, {}, config);
        panelAnimator.PlayHide(false);
        EXPECT_FLOAT_EQ(animator.speed(), c.played) << c.configured;
        EXPECT_FALSE(animator.GetBool("use_instance"));
    }
}

TEST_F(PanelAnimatorTest, UseInstanceFromTheConfigAndTheMoveEndsInTheShownState) {
    UIPanelAnimator::Config instant;
    instant.m_useInstance = true;
    UIPanelAnimator configured(&animator, instant, {});
    configured.PlayShow(false);
    EXPECT_TRUE(animator.GetBool("use_instance"));
    EXPECT_TRUE(configured.IsShow());

    UIPanelAnimator animated(&animator, {}, {});
    animated.PlayHide(false);
    EXPECT_FALSE(animated.IsHide());  // the hide move takes its time
    engine.RunSeconds(1.0);
    EXPECT_TRUE(animated.IsHide());
}

TEST_F(PanelAnimatorTest, WithoutAStateMachineNothingPlaysAndNoStateIsReached) {
    UIPanelAnimator empty;
    empty.PlayShow(false);
    EXPECT_FALSE(empty.IsShow());
    EXPECT_FALSE(empty.IsHide());
}

TEST_F(PanelAnimatorTest, PanelWaitsForEachAnimatorsDelay) {
    auto& panel = object->AddComponent<PlainPanel>();
    UIPanelAnimator::Config delayed;
    delayed.m_delay = 0.5f;
    panel.m_animators.emplace_back(&animator, delayed, UIPanelAnimator::Config{});
    panel.Initialize(nullptr);
    panel.ShowPanel(false);
    EXPECT_EQ(panel.State(), UIPanel::PanelState::Showing);
    // 0.4 s is inside the 0.5 s delay, so the animator still stands in its hide state while the
    // panel already counts as Showing. The next 1.0 s leaves about 0.9 s for the move itself.
    engine.RunSeconds(0.4);
    EXPECT_EQ(animator.GetCurrentStateName(0), "ui_panel_anim_hide");  // not started yet
    engine.RunSeconds(1.0);
    EXPECT_EQ(panel.State(), UIPanel::PanelState::Show);
    // A hide supersedes a running show.
    panel.ShowPanel(false);
    panel.HidePanel(true);
    // Longer than the 0.5 s delay, so a delayed show that had not been dropped would have started
    // by now and changed the state.
    engine.RunSeconds(1.0);
    EXPECT_EQ(panel.State(), UIPanel::PanelState::Hide);
}

// A type of its own, so that plain UIPanelData can serve as the wrong type in the cast check.
struct WidgetData : UIPanelData {};

TEST_F(PanelAnimatorTest, AnimatedWidgetShowsAndHidesWithItsData) {
    auto& widget = object->AddComponent<TypedUiAnimatedWidget<WidgetData>>();
    widget.m_uiPanelAnimator.SetAnimator(&animator);
    std::vector<bool> seen;
    // The subscriber gets the current value at once, which is the first false in the list; the
    // show and the hide then add true and false.
    auto s = widget.IsShowed().Subscribe([&](const bool& v) { seen.push_back(v); });
    auto data = std::make_shared<WidgetData>();
    widget.ShowWidget(data, true);
    EXPECT_EQ(widget.Data(), data);
    EXPECT_TRUE(widget.m_uiPanelAnimator.IsShow());
    widget.HideWidget(true);
    EXPECT_EQ(widget.BaseData(), nullptr);
    EXPECT_TRUE(widget.m_uiPanelAnimator.IsHide());
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_THROW(widget.ShowWidget(std::make_shared<UIPanelData>(), true), std::bad_cast);
}

TEST_F(PanelAnimatorTest, DoAlphaFadesFromTheCurrentOpacity) {
    auto& group = object->AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    CanvasGroupTween::DoAlpha(group, 1.0f, 0.2f);
    // Half of the 0.2 s fade. The second run goes to 0.3 s, past its end, where the opacity rests
    // at 1 and does not overshoot.
    engine.RunSeconds(0.1);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    engine.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

// ---- safe area -----------------------------------------------------------------------------

class SafeAreaTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    engine::CanvasScaler& scaler = canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* area = engine::GameObject::CreateWith<engine::RectTransform>("Area", &canvas->transform());
    engine::RectTransform& rect = static_cast<engine::RectTransform&>(area->transform());
};

TEST_F(SafeAreaTest, OffsetsFollowTheSafeAreaSideBySide) {
    struct Case {
        engine::Rect safe;
        bool up;
        engine::Vector2 min, max;
    };
    // Each case gives the safe rectangle as x, y, width and height from the bottom left, then the
    // expected offsets. A height of 1728 from y 96 puts the top at 1824, 96 short of 1920, hence
    // an offsetMax of -96; a width of 972 from x 54 puts the right edge at 1026, hence -54.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, true, {0, 0}, {0, 0}},              // full screen: no offsets
        {{0, 96, 1080, 1728}, true, {0, 96}, {0, -96}},          // notch above, bar below
        {{0, 96, 1080, 1728}, false, {0, 96}, {0, 0}},           // the top side left alone
        {{54, 0, 972, 1920}, true, {54, 0}, {-54, 0}},
    };
    for (const Case& c : cases) {
        engine::Screen::Set(1080, 1920, c.safe);
        auto& safeArea = area->AddComponent<UIScreenSafeArea>();
        safeArea.m_UpSide = c.up;
        safeArea.Resize();
        EXPECT_NEAR(rect.offsetMin().x, c.min.x, 1e-3);
        EXPECT_NEAR(rect.offsetMin().y, c.min.y, 1e-3);
        EXPECT_NEAR(rect.offsetMax().x, c.max.x, 1e-3);
        EXPECT_NEAR(rect.offsetMax().y, c.max.y, 1e-3);
        // Removed at once, so the next case starts with a new component and no two of them set the
        // same rectangle.
        engine::DestroyImmediate(&safeArea);
    }
}

TEST_F(SafeAreaTest, ScreenSizeInReferenceUnitsAndResizeOnDeviceChange) {
    engine::Screen::Set(540, 960, engine::Rect(0, 0, 540, 960));
    auto& safeArea = area->AddComponent<UIScreenSafeArea>();
    auto& watcher = canvas->AddComponent<DeviceChange>();
    (void)watcher;
    EXPECT_NEAR(rect.offsetMax().y, 0.0f, 1e-3);
    std::vector<engine::Vector2> sizes;
    // The event is static and outlives the test. The scoped handle is declared after the list, so
    // it is destroyed first and the callback cannot reach a dead list.
    auto s = DeviceChange::OnResolutionChange().SubscribeScoped([&](engine::Vector2 v) { sizes.push_back(v); });
    engine::Screen::Set(1080, 1920, engine::Rect(0, 0, 1080, 1824));  // half a reference unit per pixel
    // Resize is not called here: the component follows the change by itself within 0.6 s, in which
    // exactly one event comes. The safe top lies at 1824 of 1920, so the offset is -96.
    engine.RunSeconds(0.6);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], engine::Vector2(1080, 1920));
    EXPECT_NEAR(rect.offsetMax().y, -96.0f, 1e-3);
    (void)safeArea;
}

TEST_F(SafeAreaTest, OrientationChangesOnlyForUprightAndSideways) {
    auto& watcher = canvas->AddComponent<DeviceChange>();
    (void)watcher;
    std::vector<engine::DeviceOrientation> seen;
    auto s = DeviceChange::OnOrientationChange().SubscribeScoped([&](engine::DeviceOrientation o) { seen.push_back(o); });
    for (auto o : {engine::DeviceOrientation::FaceUp, engine::DeviceOrientation::LandscapeLeft,
                   engine::DeviceOrientation::FaceDown, engine::DeviceOrientation::Portrait}) {
        engine::Screen::SetDeviceOrientation(o);
        // Each orientation is held for 0.6 s, so the watcher can notice it before the next one is
        // set. The two flat ones raise no event.
        engine.RunSeconds(0.6);
    }
    EXPECT_EQ(seen, (std::vector<engine::DeviceOrientation>{engine::DeviceOrientation::LandscapeLeft,
                                                            engine::DeviceOrientation::Portrait}));
}

// ---- children as cells -----------------------------------------------------------------------

TEST(TransformExtensionTest, SetChildrenCountCopiesTheTemplateAndHidesTheRest) {
    engine::Engine engine;
    auto* list = engine::GameObject::Create("List");
    auto* cell = engine::GameObject::Create("Cell", &list->transform());
    cell->transform().SetLocalScale(engine::Vector3(2.0f));
    // The first child is the template: it is hidden and copied three times, which makes four
    // children with three active. The copies keep its scale of 2.
    TransformExtension::SetChildrenCount(list->transform(), 3);
    ASSERT_EQ(list->transform().childCount(), 4);
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_EQ(TransformExtension::GetActiveChildren(list->transform()).size(), 3u);
    EXPECT_EQ(list->transform().GetChild(3).localScale(), engine::Vector3(2.0f));

    // Shrinking hides copies and destroys none, so the child count stays at four.
    TransformExtension::SetChildrenCount(list->transform(), 1);
    EXPECT_EQ(list->transform().childCount(), 4);
    EXPECT_EQ(TransformExtension::GetActiveChildren(list->transform()).size(), 1u);

    TransformExtension::SetChildrenCount(list->transform(), 0);
    EXPECT_TRUE(TransformExtension::GetActiveChildren(list->transform()).empty());
    EXPECT_EQ(TransformExtension::GetAllChildrenList(list->transform()).size(), 4u);

    TransformTools::RemoveAllChildren(list->transform());
    engine.Tick();
    EXPECT_EQ(list->transform().childCount(), 0);
    TransformExtension::SetChildrenCount(list->transform(), 2);  // no template: nothing
    EXPECT_EQ(list->transform().childCount(), 0);
    EXPECT_EQ(TransformExtension::AddChild(list->transform(), nullptr), nullptr);
}

// The scale is the smallest of second over first across the axes, with the sign dropped. {1, 1, 1}
// into {3, -2, 5} gives 3, 2 and 5, so 2; {2, 4, 1} into {4, 4, 4} gives 2, 1 and 4, so 1.
TEST(TransformToolsTest, FitScaleIsTheSmallestAxisRatio) {
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale({2, 4, 1}, {4, 4, 4}), 1.0f);
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale({1, 1, 1}, {3, -2, 5}), 2.0f);
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale({0.5f, 0.25f, 1}, {1, 1, 1}), 1.0f);
}

}  // namespace
}  // namespace varno::testing
