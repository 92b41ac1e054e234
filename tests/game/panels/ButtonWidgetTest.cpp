/*
 * Tests how a button widget carries clicks from an engine button to its own hook, its listeners
 * and an animator trigger, and how it is shown, hidden and unbound. The fixture puts a button, an
 * animator and a click-counting widget on one object and runs a frame before each test. Two tests
 * build further objects, for a widget without a button and for one that is destroyed before its
 * button. References are assigned while an object is inactive, so that a widget already has its
 * button when it wakes.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/ButtonWidget.h"

#include <gtest/gtest.h>

namespace zaffle {
namespace {

namespace engine = varno::engine;

// A widget that counts its clicks, on a button with a press animator.
class CountingButtonWidget final : public ButtonWidget {
public:
    void OnClick() override {
        // The base call keeps the widget's own click behaviour, so the count is added to it and
        // doesn't replace it.
        ButtonWidget::OnClick();
        ++clicks;
    }
    int clicks = 0;
};

class ButtonWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built inactive and then woken, as a template's objects are.
        object = engine::GameObject::CreateWith<engine::RectTransform>("Button");
        object->SetActive(false);
        button = &object->AddComponent<engine::Button>();
        // The panel animation's controller stands in for a press animation: it has a trigger to set.
        animator = &object->AddComponent<engine::Animator>(
            engine::LoadAnimatorController(engine::ContentPath("ui/animators/UIPanelAnim.json")));
        widget = &object->AddComponent<CountingButtonWidget>();
        // These fields must be filled before the object is activated below; a widget that woke
        // without its button would have nothing to bind to.
        widget->m_button = button;
        widget->m_targetAnimator = animator;
        // Replaces the default name "click". It has to name a trigger in the controller loaded
        // above.
        widget->m_clickTrigger = "play_hide";
        object->SetActive(true);
        engine.RunFrames(1);
    }

    engine::Engine engine;
    // The pointers are borrowed: the scene objects and components are created through the engine,
    // and the fixture never deletes them.
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::Animator* animator = nullptr;
    CountingButtonWidget* widget = nullptr;
};

TEST_F(ButtonWidgetTest, AClickReachesOnClickAndSetsTheTargetAnimatorsTrigger) {
    EXPECT_EQ(ButtonWidget::kDefaultClickTrigger, std::string("click"));
    EXPECT_FALSE(animator->GetBool("play_hide"));
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(widget->clicks, 1);
    // No frame runs between the click and this read, so the animator has had no update in which to
    // use up the trigger.
    EXPECT_TRUE(animator->GetBool("play_hide"));
}

TEST_F(ButtonWidgetTest, ShowMakesTheButtonUsableAndHideTakesThatAwayFirst) {
    // Starts from the unusable state, so that the check after showing proves that ShowWidget
    // itself switched the button on.
    widget->SetInteractable(false);
    widget->ShowWidget(nullptr, true);
    EXPECT_TRUE(widget->IsInteractable());
    EXPECT_TRUE(widget->IsShowedValue());
    widget->HideWidget(true);
    EXPECT_FALSE(widget->IsInteractable());
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(widget->clicks, 0);
}

TEST_F(ButtonWidgetTest, ListenersComeAndGoOneByOneWhileOnClickStays) {
    // Three clicks are made: the first reaches both listeners, the second only b, the third
    // neither. That gives a = 1 and b = 2, while the widget's own OnClick counts all 3.
    int a = 0, b = 0;
    auto tokenA = widget->AddListener([&] { ++a; });
    widget->AddListener([&] { ++b; });
    button->Click();
    EXPECT_TRUE(widget->RemoveListener(tokenA));
    // A token works once; removing it again reports false and leaves b in place.
    EXPECT_FALSE(widget->RemoveListener(tokenA));
    button->Click();
    widget->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(widget->clicks, 3);
}

TEST_F(ButtonWidgetTest, WithoutAButtonTheButtonOperationsDoNothing) {
    auto* bare = engine::GameObject::CreateWith<engine::RectTransform>("Bare");
    auto& lone = bare->AddComponent<ButtonWidget>();
    engine.RunFrames(1);
    EXPECT_FALSE(lone.IsInteractable());
    lone.SetInteractable(true);
    EXPECT_FALSE(lone.IsInteractable());
    EXPECT_EQ(lone.AddListener([] {}), engine::kNoEventToken);
    // Called directly with neither a button nor an animator assigned, this must simply return.
    lone.OnClick();
    lone.SetActive(false);
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(ButtonWidgetTest, DestroyingTheWidgetUnbindsItFromTheButton) {
    auto* other = engine::GameObject::CreateWith<engine::RectTransform>("Other");
    auto& otherButton = other->AddComponent<engine::Button>();
    auto* holder = engine::GameObject::CreateWith<engine::RectTransform>("Holder");
    holder->SetActive(false);
    auto& lone = holder->AddComponent<ButtonWidget>();
    lone.m_button = &otherButton;
    holder->SetActive(true);
    engine.RunFrames(1);
    lone.AddListener([] {});
    // One listener is the widget's own click handler, bound on waking, and the other is the lambda
    // just added.
    EXPECT_EQ(otherButton.onClick.ListenerCount(), 2u);
    engine::Destroy(&lone);
    // The frame lets the destruction go through before the count is read. The button sits on
    // another object, so it outlives the widget; lone must not be used after this.
    engine.RunFrames(1);
    EXPECT_EQ(otherButton.onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace zaffle
