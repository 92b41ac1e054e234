/*
 * Drives a `FlyItemToUI` on the simulated clock and checks where its object is, and how often the
 * landing callback runs, before, during and after a flight. The fixture puts an `Animator` on the
 * object before the item and counts landings in `landed`. Time adds up across `RunSeconds` calls,
 * so each check depends on the sum of the steps before it. The Bezier curve is checked on its own,
 * without an engine.
 */
#include "core/modules/coins/FlyItemAnimatorKeys.h"
#include "core/modules/coins/FlyItemToUI.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace varno;

namespace {

struct FlyItem : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    engine::GameObject* object = engine::GameObject::Create("Gift");
    FlyItemToUI* item = nullptr;
    int landed = 0;

    void SetUp() override {
        object->AddComponent<engine::Animator>(
            engine::LoadAnimatorController(engine::ContentPath("ui/animators/FlyItem.json")));
        item = &object->AddComponent<FlyItemToUI>();
    }
    // Every call flies to (10, 0, 0) and only the timing varies. Each range has equal ends, so a
    // random pick inside it can give only one value.
    void Fly(float delay, float duration) {
        // Offsets fixed at (2, 3): x in [2, 2], y in [3, 3].
        item->ShowFlyAnimation(camera->transform(), {10, 0, 0}, {2, 3, 2, 3}, delay, duration,
                               [this](FlyItemToUI& i) {
                                   EXPECT_EQ(&i, item);
                                   ++landed;
                               });
    }
};

TEST_F(FlyItem, FliesAlongTheBowedCurveAndLandsOnce) {
    Fly(0.5f, 1.0f);
    // Camera forward +z, direction +x: side is +y; the offset's components are side, dir and
    // forward dotted with (2, 3, 0).
    EXPECT_EQ(item->m_StartPosition, engine::Vector3(0, 0, 0));
    // The control point is the midpoint (5, 0, 0) plus (3, 2, 0): side·(2, 3, 0) = 3 goes to x and
    // dir·(2, 3, 0) = 2 goes to y.
    EXPECT_EQ(item->m_OffsetPosition, engine::Vector3(5 + 3, 2, 0));
    EXPECT_EQ(item->m_FinishPosition, engine::Vector3(10, 0, 0));

    engine.RunSeconds(0.45);
    EXPECT_EQ(object->transform().position(), engine::Vector3(0, 0, 0));  // still waiting
    // One second has now passed, 0.5 of it in flight. Halfway along the curve y would be 2 · 0.5 ·
    // 0.5 · 2 = 1, so the bound of 0.5 leaves room for frame steps.
    engine.RunSeconds(0.55);
    const engine::Vector3 mid = object->transform().position();
    EXPECT_GT(mid.y, 0.5f);  // bowed towards the control point
    EXPECT_EQ(landed, 0);
    engine.RunSeconds(0.6);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(object->transform().position(), engine::Vector3(10, 0, 0));
    EXPECT_FALSE(item->IsFlying());
    // The callback is dropped once it has run, which keeps a later flight from reporting this one
    // again.
    EXPECT_EQ(item->OnPrevFinished, nullptr);
}

TEST_F(FlyItem, ANewFlightReplacesTheRunningOne) {
    Fly(0.0f, 1.0f);
    engine.RunSeconds(0.5);
    int replaced = 0;
    item->ShowFlyAnimation(camera->transform(), {0, 10, 0}, {0, 0, 0, 0}, 0.0f, 0.5f,
                           [&](FlyItemToUI&) { ++replaced; });
    // Two seconds in total, well past the first flight's own end at 1.0, so a callback left over
    // from it would have shown up in `landed`.
    engine.RunSeconds(1.5);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(object->transform().position(), engine::Vector3(0, 10, 0));
}

TEST_F(FlyItem, DestroyedInFlightItStillReportsOnce) {
    Fly(0.0f, 1.0f);
    engine.RunSeconds(0.3);
    // The flight is 0.3 s into its 1 s, so the one report comes from the destruction and not from
    // a landing.
    engine::Destroy(object);
    engine.RunFrames(3);
    EXPECT_EQ(landed, 1);
}

TEST_F(FlyItem, TheAppearancePlaysInTheGivenTimeAfterItsDelay) {
    item->ShowAppearanceAnimation(0.2f, 0.25f);
    auto& animator = *object->GetComponent<engine::Animator>();
    engine.RunSeconds(0.1);
    EXPECT_EQ(animator.GetCurrentStateName(), "fly_item_hidden");
    engine.RunSeconds(0.15);
    // The speed is 0.5 / 0.25 = 2: a shorter requested time gives a proportionally faster
    // animation.
    EXPECT_FLOAT_EQ(animator.GetFloat(FlyItemAnimatorKeys::AppearanceAnimSpeed()), 0.5f / 0.25f);
    EXPECT_EQ(animator.GetCurrentStateName(), "fly_item_appearance");
    engine.RunSeconds(0.3);
    EXPECT_EQ(animator.GetCurrentStateName(), "fly_item_shown");
}

TEST(FlyItemCurve, QuadraticBezierEndsAndMiddle) {
    const engine::Vector3 a(0, 0, 0), c(5, 10, 0), b(10, 0, 0);
    EXPECT_EQ(FlyItemToUI::Bezier(a, c, b, 0), a);
    EXPECT_EQ(FlyItemToUI::Bezier(a, c, b, 1), b);
    // Parameters above 1 are clamped to the end. Unclamped, t = 2 would give (20, -40, 0).
    EXPECT_EQ(FlyItemToUI::Bezier(a, c, b, 2), b);
    // The weights at 0.5 are 0.25, 0.5 and 0.25, so x = 2.5 + 2.5 and y = 5.
    EXPECT_EQ(FlyItemToUI::Bezier(a, c, b, 0.5f), engine::Vector3(5, 5, 0));
}

}  // namespace
