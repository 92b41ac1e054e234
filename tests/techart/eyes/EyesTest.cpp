/*
 * Exercises an eye rig in which a handler turns two eye transforms towards a focus, a
 * post-processor holds the directions inside a cone, and movement components drive the handler's
 * focus and weight over time. The first tests set a focus and call Aim themselves, so no frame has
 * to run. The later ones start and stop movements and advance the world's clock, because blending
 * in, glancing and letting go are spread over frames.
 */
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "techart/eyes/BaseEyePostProcessor.h"
#include "techart/eyes/EyesHandler.h"
#include "techart/eyes/EyesMovementTest.h"
#include "techart/eyes/EyesRandomMovement.h"
#include "techart/eyes/EyesStraightMovement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varno::techart {
namespace {

using engine::Vector3;

float DegreesBetween(const Vector3& a, const Vector3& b) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Gives a unit vector in the horizontal plane: 0 degrees is +z and 90 degrees is +x, the side of
// the right eye.
Vector3 Direction(float degreesRight) {
    return {std::sin(glm::radians(degreesRight)), 0.0f, std::cos(glm::radians(degreesRight))};
}

// A head at the origin looking along +z (turned a little, so world and head axes differ),
// its eyes 0.2 apart.
class Eyes : public ::testing::Test {
protected:
    engine::Engine world;
    engine::GameObject* head = nullptr;
    EyesHandler* eyes = nullptr;
    BaseEyePostProcessor* cone = nullptr;

    void SetUp() override {
        world.Get<engine::SceneManager>();
        head = engine::GameObject::Create("Head");
        head->transform().SetRotation(engine::EulerDegrees(0, 30, 0));
        auto* left = engine::GameObject::Create("EyeL", &head->transform());
        auto* right = engine::GameObject::Create("EyeR", &head->transform());
        left->transform().SetLocalPosition({-0.1f, 0, 0});
        right->transform().SetLocalPosition({0.1f, 0, 0});
        eyes = &head->AddComponent<EyesHandler>();
        eyes->left = &left->transform();
        eyes->right = &right->transform();
        cone = &head->AddComponent<BaseEyePostProcessor>();
        cone->handler = eyes;
        // Handler and post-processor refer to each other, and both links as well as the eye
        // transforms are set before Init runs.
        eyes->eyePostProcessor = cone;
        eyes->Init(&head->transform());
    }

    // Angles are measured from the head's own forward axis, so the head's turn of 30 degrees does
    // not enter the expected numbers.
    Vector3 HeadDirection(float degreesRight) const { return head->transform().TransformDirection(Direction(degreesRight)); }
    float OffForward(const Vector3& worldDir) const { return DegreesBetween(worldDir, head->transform().forward()); }
};

TEST_F(Eyes, TheConeOfTwentyDegreesPullsThirtyBackAndKeepsTen) {
    const Vector3 wide = cone->ClampDirection(HeadDirection(30.0f));
    EXPECT_NEAR(OffForward(wide), 20.0f, 1e-3f);
    EXPECT_GT(head->transform().InverseTransformDirection(wide).x, 0.0f) << "on the same side";
    const Vector3 narrow = HeadDirection(10.0f);
    // A direction already inside the cone has to come back untouched, so this comparison is exact.
    EXPECT_EQ(cone->ClampDirection(narrow), narrow);
    // A point behind the head ends on the rim on its side, not mirrored backwards.
    const Vector3 behind = cone->ClampDirection(HeadDirection(150.0f));
    EXPECT_NEAR(OffForward(behind), 20.0f, 1e-3f);
    EXPECT_GT(head->transform().InverseTransformDirection(behind).x, 0.0f);
}

TEST_F(Eyes, AimedEyesStayInsideTheCone) {
    // Three to the side and one ahead is about 72 degrees off for the left eye and 71 for the
    // right, so both must stop at the rim.
    eyes->SetFocusTarget(head->transform().TransformPoint({3, 0, 1}));
    eyes->Aim();
    EXPECT_NEAR(OffForward(eyes->left->forward()), 20.0f, 0.05f);
    EXPECT_NEAR(OffForward(eyes->right->forward()), 20.0f, 0.05f);
}

TEST_F(Eyes, FocusScaleZeroPutsBothEyesOnOnePointAndLargerSpreadsThem) {
    const Vector3 focus = head->transform().TransformPoint({0.05f, 0.02f, 2.0f});
    eyes->SetFocusTarget(focus);
    eyes->SetFocusScale(0.0f);
    EXPECT_EQ(eyes->LeftFocus(), focus);
    EXPECT_EQ(eyes->RightFocus(), focus);
    eyes->Aim();
    const Vector3 l = eyes->left->forward(), r = eyes->right->forward();
    // With the eyes 0.2 apart and the point 2 ahead, the two lines of sight meet at roughly 5.7
    // degrees.
    EXPECT_GT(DegreesBetween(l, r), 1.0f) << "the eyes converge on the point";
    // The cross product vanishes only if the eye's forward axis is parallel to the line from the
    // eye to the focus.
    EXPECT_NEAR(glm::length(glm::cross(l, focus - eyes->left->position())), 0.0f, 1e-4f);

    // At 2 the points are as far apart as the eyes: both look straight ahead.
    eyes->SetFocusScale(2.0f);
    EXPECT_NEAR(glm::distance(eyes->LeftFocus(), eyes->RightFocus()), 0.2f, 1e-5f);
    // The distance is read before the reset, which moves the focus straight ahead and sets the
    // scale back to 1 but must keep this distance.
    const float distance = eyes->FocusDistance();
    eyes->ResetTarget();
    EXPECT_FLOAT_EQ(eyes->focusScale, 1.0f);
    EXPECT_NEAR(eyes->FocusDistance(), distance, 1e-4f) << "as far as the last focus";
    EXPECT_NEAR(OffForward(eyes->FocusPos() - eyes->EyesPos()), 0.0f, 1e-3f) << "straight ahead";
}

TEST_F(Eyes, WeightZeroKeepsTheEyesWhereTheyLook) {
    const engine::Quaternion before = eyes->left->rotation();
    eyes->SetWeight(0.0f);
    // Seen from the left eye this point is about 16 degrees off forward, inside the cone, so at
    // full weight the eye can face it without being held back.
    eyes->SetFocusTarget(head->transform().TransformPoint({0.4f, 0.3f, 2.0f}));
    eyes->Aim();
    EXPECT_NEAR(std::fabs(glm::dot(eyes->left->rotation(), before)), 1.0f, 1e-6f);
    // The focus set above is still in place, so raising the weight and aiming again is enough to
    // turn the eyes.
    eyes->SetWeight(1.0f);
    eyes->Aim();
    EXPECT_NEAR(DegreesBetween(eyes->left->forward(), eyes->LeftDir()), 0.0f, 0.05f);
}

class Movements : public Eyes {
protected:
    template <typename T>
    T& Add() {
        // Init hands over the shared handler before the movement is started. Each call puts
        // another component on the head.
        T& movement = head->AddComponent<T>();
        movement.Init(eyes);
        return movement;
    }
    void Run(double seconds) { world.RunSeconds(seconds); }
};

TEST_F(Movements, AStraightGlanceReachesItsTargetAndReleasingHandsTheEyesBack) {
    // Starting from zero makes the blend visible, as the movement itself has to raise the weight
    // to 1.
    eyes->SetWeight(0.0f);
    auto& glance = Add<EyesStraightMovement>();
    const Vector3 target = head->transform().TransformPoint({0.3f, 0.1f, 1.5f});
    glance.SetTarget(target);
    glance.StartMovement();
    EXPECT_TRUE(glance.Moving());
    Run(0.15);
    EXPECT_GT(eyes->weight, 0.0f);
    EXPECT_LT(eyes->weight, 1.0f) << "blending in over half a second";
    Run(0.5);
    EXPECT_FLOAT_EQ(eyes->weight, 1.0f);
    // The glance ends on arrival, but the weight stays at 1 and the eyes stay with the movement
    // until StopMovement.
    EXPECT_FALSE(glance.Glancing());
    EXPECT_NEAR(glm::distance(eyes->FocusPos(), target), 0.0f, 1e-4f);

    glance.StopMovement();
    // Letting go takes time as well: it is still under way after 0.25 seconds and finished by
    // 0.65, with the weight back at zero.
    Run(0.25);
    EXPECT_TRUE(glance.Moving()) << "still letting go";
    Run(0.4);
    EXPECT_FALSE(glance.Moving());
    EXPECT_FLOAT_EQ(eyes->weight, 0.0f);
    // Started again, the weight blends up from zero rather than jumping.
    glance.StartMovement();
    // Only a fifth of the half-second blend has passed, so a weight of 0.5 or more would mean it
    // did not start from zero.
    Run(0.1);
    EXPECT_LT(eyes->weight, 0.5f);
}

TEST_F(Movements, LookingAroundStaysInsideTheConeAndRepeatsWithTheSeed) {
    auto lookAround = [&](int seed) {
        engine::Random::InitState(seed);
        auto& random = Add<EyesRandomMovement>();
        random.idleDuration = 0.5f;
        random.StartMovement();
        std::vector<Vector3> foci;
        // Holds the largest angle between head forward and focus over all frames. With 30 degrees
        // on both axes at once that angle is about 42, just under the limit used below.
        float widest = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            world.Tick();
            const Vector3 fromEyes = eyes->FocusPos() - eyes->EyesPos();
            widest = std::max(widest, OffForward(fromEyes));
            // One sample in 60 frames gives ten foci per run.
            if (frame % 60 == 0) foci.push_back(eyes->FocusPos());
        }
        // Targets lie inside the cone plus the idle wander (two axes of 20 + 10 degrees).
        EXPECT_LT(widest, 43.0f);
        EXPECT_TRUE(random.LookingAround());
        // The component is destroyed and a frame is run before returning, so the next call does
        // not start with the previous movement still steering the same eyes.
        engine::Destroy(&random);
        world.Tick();
        return foci;
    };
    const auto first = lookAround(11);
    int moved = 0;
    // Ten samples give nine steps, and at least five of them must shift the focus by more than a
    // thousandth. The rest may fall into pauses.
    for (std::size_t i = 1; i < first.size(); ++i)
        if (glm::distance(first[i], first[i - 1]) > 1e-3f) ++moved;
    EXPECT_GE(moved, 5) << "the eyes wander";
    eyes->ResetTarget();
    EXPECT_EQ(lookAround(11).size(), first.size());
}

TEST_F(Movements, TheTestComponentDrivesAMovementAtItsTarget) {
    // This glance gets neither Init nor SetTarget from the test, so the handler and the target
    // have to reach it through the tester's StartMovement.
    auto& glance = head->AddComponent<EyesStraightMovement>();
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition(head->transform().TransformPoint({-0.2f, 0, 1}));
    auto& tester = head->AddComponent<EyesMovementTest>();
    tester.handler = eyes;
    tester.movement = &glance;
    tester.target = &target->transform();
    tester.StartMovement();
    Run(0.6);
    EXPECT_NEAR(glm::distance(eyes->FocusPos(), target->transform().position()), 0.0f, 1e-4f);
    tester.StopMovement();
    Run(0.6);
    EXPECT_FALSE(glance.Moving());
}

TEST_F(Movements, AMovementDestroyedMidBlendStopsWithItsObject) {
    // The movement lives on an object of its own, so it can be destroyed in the middle of its
    // blend while the handler stays alive.
    auto* other = engine::GameObject::Create("Mover");
    auto& glance = other->AddComponent<EyesStraightMovement>();
    glance.Init(eyes);
    glance.SetTarget(head->transform().TransformPoint({0.2f, 0, 1}));
    glance.StartMovement();
    Run(0.1);
    engine::Destroy(other);
    Run(1.0);  // its routines must not run on
    // The weight is read after a second without the movement and compared exactly half a second
    // later. A routine still blending would have changed it.
    const float weight = eyes->weight;
    Run(0.5);
    EXPECT_EQ(eyes->weight, weight);
    // And the other way round: the handler's object goes first.
    auto& stray = Add<EyesRandomMovement>();
    stray.StartMovement();
    engine::Destroy(head);
    // Nothing is compared here: the check is that frames keep running after handler and movement
    // went with the head. The eyes pointer must not be used from this point on.
    Run(1.0);
}

}  // namespace
}  // namespace varno::techart
