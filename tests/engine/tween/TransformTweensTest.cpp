/*
 * Checks the tweens that rotate, move and scale a Transform. Each test starts a tween on a fresh
 * object, plays part of its time and compares the result with hand-worked vectors. Rotations are
 * judged by where they turn the forward axis, since the angles alone would not show which way the
 * object went.
 */
#include "TweenTestSupport.h"

#include "engine/tween/TransformTweens.h"

namespace tween_test {
namespace {

class TransformTweensTest : public TweenFixture {
protected:
    GameObject* go = GameObject::Create("stick");
    Transform& t = go->transform();

    // Carries local +Z through the rotation: half a turn about X gives (0, 0, -1), and a whole
    // turn gives (0, 0, 1) again.
    Vector3 Forward() const { return t.localRotation() * Vector3(0, 0, 1); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

struct TurnCase {
    RotateMode mode;
    Vector3 forwardHalfway;
};

class FullTurnTest : public TransformTweensTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FullTurnTest, ATurnOf360AboutXEndsWhereItBegan) {
    DOLocalRotate(t, {360, 0, 0}, 1.0f, GetParam().mode).SetEase(Ease::Linear);
    Play(0.5);
    ExpectNear(Forward(), GetParam().forwardHalfway);
    Play(0.5);
    ExpectNear(Forward(), {0, 0, 1});
    // A quaternion and its negative are the same orientation, and a full turn may end on either,
    // so the sign of the dot product is dropped.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), IdentityRotation())), 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Modes, FullTurnTest,
                         ::testing::Values(TurnCase{RotateMode::FastBeyond360, {0, 0, -1}},
                                           // The shortest way to the same orientation is no move at all.
                                           TurnCase{RotateMode::Fast, {0, 0, 1}}));

TEST_F(TransformTweensTest, FastRotationTakesTheShortestWay) {
    DOLocalRotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);  // the same as -90 about y
    Play(0.5);
    // Half of -90° is -45° about y, which leans forward to -x. The long way round would be at 135°
    // here, with x positive.
    ExpectNear(Forward(), {-0.7071068f, 0, 0.7071068f});
    Play(0.5);
    ExpectNear(Forward(), {-1, 0, 0});
}

TEST_F(TransformTweensTest, FullTurnsLoopForEverFromTheStart) {
    DOLocalRotate(t, {360, 0, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    Play(2.5);
    // Two and a half turns leave the object half a turn from its start.
    ExpectNear(Forward(), {0, 0, -1});
    Play(0.2);
    ExpectNear(Forward(), {0, 0.9510565f, -0.3090170f});  // 252 degrees into the third turn
    Play(0.3);
    ExpectNear(Forward(), {0, 0, 1});
}

TEST_F(TransformTweensTest, MovesAndScalesInWorldAndLocalSpace) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    // With false the local position is kept, so the object starts at world (10, 0, 0), and half
    // way to 12 it is at world 11 and local 1.
    t.SetParent(&parent->transform(), false);
    DOMove(t, {12, 0, 0}, 1.0f).SetEase(Ease::Linear);
    DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    Play(0.5);
    ExpectNear(t.position(), {11, 0, 0});
    ExpectNear(t.localPosition(), {1, 0, 0});
    ExpectNear(t.localScale(), {2, 2, 2});
    // The world move has half its time left and also ends after the next half second, at local (2,
    // 0, 0). The expected (0, 4, 0) shows that the later tween's value prevails.
    DOLocalMove(t, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Play(0.5);
    ExpectNear(t.localPosition(), {0, 4, 0});
}

}  // namespace
}  // namespace tween_test
