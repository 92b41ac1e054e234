// Bodies under gravity and forces: landing and resting on platforms, forces by mode,
// kinematic bodies, friction, and the fixed step that makes runs repeat exactly.
#include "PhysicsTestSupport.h"

#include "engine/scene/Instantiate.h"

#include <cmath>

namespace physics_test {
namespace {

// Builds small scenes in an engine driven by a simulated clock, runs a known amount of time, and
// compares positions, velocities and step counts with values worked out by hand. Platform and Body
// cover the common setup, and the two parameterized suites derive from this fixture so that one
// test body serves a table of shapes or force modes. In the usual order, objects get their
// colliders, then a body, and only then does time run. The repeatability test differs: it creates
// a separate engine for each run, so that nothing carries over between the two.
class RigidbodyTest : public PhysicsFixture {
protected:
    // A platform whose top face is at y = 0, built from a unit box scaled up, as level
    // templates do.
    GameObject* Platform(float thickness = 0.5f, float width = 10.0f) {
        // The centre sits half a thickness down, which keeps the top face at 0 for any thickness:
        // 0.05 puts the centre at -0.025.
        GameObject* go = Make("platform", {0, -thickness / 2, 0});
        go->transform().SetLocalScale({width, thickness, width});
        go->AddComponent<BoxCollider>();
        return go;
    }
    // Expects the object's collider to be in place already, and returns the new body so that a
    // caller can chain a setter such as SetVelocity.
    Rigidbody& Body(GameObject* go, float mass = 1.0f) {
        auto& body = go->AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
};

// --- landing ---

struct LandingCase {
    const char* name;
    // Runs before the body is added and may put the collider on a child instead of on the object
    // itself.
    std::function<void(GameObject*)> addShape;
    float dropHeight;
    float platformThickness;
    // Equals the distance from the object's origin down to the lowest point of its shape, since
    // the platform's top is at 0.
    float restingY;  // of the body's object
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case is printed as raw bytes.
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

class LandingTest : public RigidbodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, AFallingBodyComesToRestOnTheTopFace) {
    Platform(GetParam().platformThickness);
    GameObject* piece = Make("piece", {0.3f, GetParam().dropHeight, -0.2f});
    GetParam().addShape(piece);
    Rigidbody& body = Body(piece);
    // The longest drop, 30 m, takes about sqrt(2 * 30 / 9.81) = 2.5 s, which leaves half a second
    // to settle. A higher drop in the table would need a longer run.
    engine.RunSeconds(3.0);
    EXPECT_NEAR(piece->transform().position().y, GetParam().restingY, 2e-3f);
    EXPECT_LT(glm::length(body.velocity()), 1e-3f);
    // Resting means still: no creeping, no jitter.
    Vector3 rest = piece->transform().position();
    // Follows the extremes over the next 50 steps, because comparing only the last position would
    // miss a body that bobs and happens to come back.
    float low = rest.y, high = rest.y;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        low = std::min(low, piece->transform().position().y);
        high = std::max(high, piece->transform().position().y);
    }
    EXPECT_LT(high - low, 1e-4f);
    // The band above covers height alone; this one also catches sideways drift.
    ExpectNear(piece->transform().position(), rest, 1e-4f);
}

// A capsule's height includes its caps, so the upright one of height 1.2 rests at 0.6 and the
// lying one at its radius, 0.3. The fast sphere covers about 24 * 0.02 = 0.49 m in a step, nearly
// ten times the plank's 0.05 m, so looking only at where each step ends could miss the plank
// altogether.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LandingTest,
    ::testing::Values(
        LandingCase{"sphere", [](GameObject* go) { go->AddComponent<SphereCollider>(0.5f); }, 3.0f, 0.5f, 0.5f},
        LandingCase{"cube", [](GameObject* go) { go->AddComponent<BoxCollider>(); }, 3.0f, 0.5f, 0.5f},
        LandingCase{"upright_capsule", [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.3f, 1.2f); }, 3.0f,
                    0.5f, 0.6f},
        LandingCase{"lying_capsule",
                    [](GameObject* go) { go->AddComponent<CapsuleCollider>(0.3f, 1.2f, CapsuleCollider::X); }, 3.0f,
                    0.5f, 0.3f},
        // About 24 m/s at the plank, several times its thickness per step.
        LandingCase{"small_fast_sphere_onto_thin_plank", [](GameObject* go) { go->AddComponent<SphereCollider>(0.1f); },
                    30.0f, 0.05f, 0.1f},
        LandingCase{"collider_on_a_child_of_the_body",
                    [](GameObject* go) {
                        // The sphere's centre is 0.5 below the parent and its radius is 0.5, so
                        // the parent, which carries the body, comes to rest at 1.0.
                        GameObject* shape = GameObject::Create("shape", &go->transform());
                        shape->transform().SetLocalPosition({0, -0.5f, 0});
                        shape->AddComponent<SphereCollider>(0.5f);
                    },
                    3.0f, 0.5f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TwoStackedBoxesSettle) {
    Platform();
    GameObject* lower = Make("lower", {0, 2, 0});
    lower->AddComponent<BoxCollider>();
    Body(lower);
    // Shifted 0.1 sideways so the load is off centre, yet still well within the lower box's half
    // width of 0.5.
    GameObject* upper = Make("upper", {0.1f, 4, 0});
    upper->AddComponent<BoxCollider>();
    Body(upper);
    engine.RunSeconds(4.0);
    EXPECT_NEAR(lower->transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(upper->transform().position().y, 1.5f, 0.02f);
    EXPECT_LT(glm::length(upper->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, AKinematicPlatformLiftsTheBodyOnIt) {
    GameObject* lift = Platform();
    lift->AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject* piece = Sphere("piece", {0, 0.5f, 0}, 0.5f);
    Body(piece);
    Steps(10);
    for (int i = 0; i < 20; ++i) {
        // The lift is moved through its Transform between steps, 20 times 0.05 m, so it climbs 1 m
        // in all and the sphere should go from 0.5 to 1.5.
        lift->transform().Translate({0, 0.05f, 0}, Space::World);
        Steps(1);
    }
    // The climb amounts to 0.05 / 0.02 = 2.5 m/s. A sphere that kept this speed when the lift
    // stops would still be about 0.3 m up in the air after these ten steps, so the check also
    // rules out a launch.
    Steps(10);
    EXPECT_NEAR(piece->transform().position().y, 1.5f, 2e-3f);
}

// --- friction ---

TEST_F(RigidbodyTest, FrictionStopsASlidingBodyAndZeroFrictionDoesNot) {
    GameObject* platform = Platform();
    // Both boxes start at their resting height, and z = -2 and 2 keep them in separate lanes so
    // that they can't touch.
    GameObject* rough = Make("rough", {0, 0.5f, -2});
    rough->AddComponent<BoxCollider>();
    Body(rough).SetVelocity({2, 0, 0});
    GameObject* slick = Make("slick", {0, 0.5f, 2});
    slick->AddComponent<BoxCollider>().SetFriction(0.0f);
    Body(slick).SetVelocity({2, 0, 0});
    // Needed for the slick box as well: friction is averaged over the pair, so a platform with
    // friction of its own would still slow a box whose friction is 0.
    platform->GetComponent<Collider>()->SetFriction(0.0f);
    // The pair's friction is the mean: 0.3 for the rough box, 0 for the slick one.
    engine.RunSeconds(2.0);
    // 2 m/s stopped by 0.3 g slides v^2 / (2 * 0.3 * 9.81) = 0.68 m.
    EXPECT_NEAR(rough->transform().position().x, 0.68f, 0.05f);
    EXPECT_NEAR(rough->GetComponent<Rigidbody>()->velocity().x, 0.0f, 1e-4f);
    // At a steady 2 m/s the slick box is 4 m out after 2 s, still on the platform, which reaches 5
    // m. A longer run would take it over the edge.
    EXPECT_NEAR(slick->GetComponent<Rigidbody>()->velocity().x, 2.0f, 1e-4f);
}

// --- gravity, forces and torques ---

TEST_F(RigidbodyTest, GravityAcceleratesFreeBodiesStepByStep) {
    GameObject* piece = Sphere("piece", {0, 0, 0}, 0.5f);
    Rigidbody& body = Body(piece);
    // The steps 1 to 50 add up to 1275, so the fall checked below is 9.81 * 0.0004 * 1275 = 5.003
    // m. The exact curve would give 4.905 m, and the tolerance is tight enough to tell the two
    // apart.
    engine.RunSeconds(1.0);  // 50 steps of 0.02 s
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler: the position moves by each step's new velocity.
    EXPECT_NEAR(piece->transform().position().y, -9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    world.SetGravity({0, 0, 2});
    // Clears the fall so far, so the velocity after one more second comes from the new gravity
    // alone.
    body.SetVelocity(Vector3(0));
    engine.RunSeconds(1.0);
    ExpectNear(body.velocity(), {0, 0, 2}, 1e-3f);
}

// Expected results of one push of 10 along x. Force and Acceleration wait for the next step, while
// Impulse and VelocityChange alter the velocity within the call itself.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float atOnce;     // velocity along x right after the call
    float afterStep;  // and after one step
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, AForceOfTenChangesTheVelocityByItsMode) {
    world.SetGravity(Vector3(0));
    Rigidbody& body = Body(Sphere("piece", {0, 0, 0}, 0.5f), GetParam().mass);
    body.AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body.velocity().x, GetParam().atOnce, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().afterStep, 1e-5f);
    // A force that was not cleared after its step would be applied again here, giving 0.2 instead
    // of 0.1 in the Force case.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().afterStep, 1e-5f) << "forces last one step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 2.0f, 0.0f, 10.0f / 2 * kStep},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 2.0f, 0.0f,
                                                     10.0f * kStep},
                                           ForceCase{"impulse", ForceMode::Impulse, 2.0f, 5.0f, 5.0f},
                                           ForceCase{"velocity_change", ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AnImpulseTorqueSpinsTheBodyByTheInverseInertia) {
    world.SetGravity(Vector3(0));
    GameObject* piece = Sphere("piece", {0, 0, 0}, 0.5f);
    Rigidbody& body = Body(piece);
    // The turn of 2 radians expected below holds only if the spin stays constant for the whole
    // second.
    body.SetAngularDrag(0.0f);
    // A solid sphere of radius 0.5 and mass 1 has moments of 0.4 * 0.25 = 0.1.
    ExpectNear(body.inertiaTensor(), Vector3(0.1f), 1e-6f);
    // The impulse divided by the moment gives the spin: 0.2 / 0.1 = 2 rad/s.
    body.AddTorque({0, 0.2f, 0}, ForceMode::Impulse);
    ExpectNear(body.angularVelocity(), {0, 2, 0}, 1e-5f);
    engine.RunSeconds(1.0);
    Quaternion expected = glm::angleAxis(2.0f, Vector3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(piece->transform().rotation(), expected)), 1.0f, 1e-4f);

    // Unlimited, this would add 100 / 0.1 = 1000 rad/s. The limit already holds when the call
    // returns, as no step runs in between.
    body.AddTorque({0, 100, 0}, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(body.angularVelocity()), Rigidbody::kDefaultMaxAngularVelocity, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForces) {
    GameObject* piece = Sphere("piece", {0, 2, 0}, 0.5f);
    Rigidbody& body = Body(piece);
    body.SetIsKinematic(true);
    for (ForceMode mode : {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
        body.AddForce({5, 5, 5}, mode);
        body.AddTorque({5, 5, 5}, mode);
    }
    engine.RunSeconds(1.0);
    ExpectNear(body.velocity(), Vector3(0));
    ExpectNear(body.angularVelocity(), Vector3(0));
    ExpectNear(piece->transform().position(), {0, 2, 0});
    EXPECT_NEAR(std::abs(glm::dot(piece->transform().rotation(), IdentityRotation())), 1.0f, 1e-6f);

    // Made dynamic again it falls from where it is.
    body.SetIsKinematic(false);
    // One step moves it only 9.81 * 0.02 * 0.02, about 0.004 m, which is enough for the strict
    // comparison.
    Steps(1);
    EXPECT_LT(piece->transform().position().y, 2.0f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody& body = Body(Sphere("piece", {0, 2, 0}, 0.5f));
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The push in y and gravity are both held back by the frozen axis, while x stays free and
    // covers 1 m in the second.
    body.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    engine.RunSeconds(1.0);
    ExpectNear(body.transform().position(), {1, 2, 0}, 1e-4f);
    ExpectNear(body.angularVelocity(), Vector3(0));
}

// --- what a trigger piece does when it lands in a filling ---

TEST_F(RigidbodyTest, AFallingTriggerPieceCanBeStoppedByTheFillingItEnters) {
    Platform();
    Box("filling", {0, 0.25f, 0}, {4, 0.5f, 4}, true);
    GameObject* piece = Sphere("piece", {0, 3, 0}, 0.2f, true);
    Rigidbody& body = Body(piece);
    auto& landing = Record(piece);
    // The handler runs during a step and captures locals by reference, so they have to outlive the
    // run below.
    landing.onEnter = [&](Collider&) {
        body.SetIsKinematic(true);
        piece->GetComponent<Collider>()->SetIsTrigger(false);
    };
    engine.RunSeconds(2.0);
    EXPECT_TRUE(body.isKinematic());
    float y = piece->transform().position().y;
    // The sphere first meets the filling at 0.5 + 0.2 = 0.7, falling about 0.13 m per step by
    // then, so stopping at the first overlapping step leaves it above 0.5.
    EXPECT_GT(y, 0.5f);
    EXPECT_LT(y, 0.8f);
    Steps(20);
    EXPECT_FLOAT_EQ(piece->transform().position().y, y);
    // Making the piece solid brings no exit or second enter, because the filling is still a
    // trigger and the pair goes on being reported as one contact.
    EXPECT_EQ(journal.lines, (Lines{"piece enter filling"}));
}

TEST_F(RigidbodyTest, ACopiedObjectBringsItsOwnColliderAndBodySettings) {
    Platform();
    GameObject* original = Make("piece", {0, 5, 0});
    original->AddComponent<SphereCollider>(0.25f).SetFriction(0.9f);
    Rigidbody& body = Body(original, 3.0f);
    // Set before the copy is made, so that the zero velocity expected of the copy below means
    // something.
    body.SetVelocity({0, 4, 0});
    body.SetDrag(0.5f);
    GameObject* copy = Instantiate(*original);
    // Moved 2 m aside so the two spheres fall and land without touching each other.
    copy->transform().SetPosition({2, 5, 0});
    EXPECT_EQ(world.colliderCount(), 3u);
    EXPECT_EQ(world.rigidbodyCount(), 2u);
    auto* copiedBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_FLOAT_EQ(copiedBody->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copiedBody->drag(), 0.5f);
    ExpectNear(copiedBody->velocity(), Vector3(0));  // motion is not a setting
    EXPECT_FLOAT_EQ(copy->GetComponent<SphereCollider>()->friction(), 0.9f);
    engine.RunSeconds(4.0);
    EXPECT_NEAR(original->transform().position().y, 0.25f, 2e-3f);
    EXPECT_NEAR(copy->transform().position().y, 0.25f, 2e-3f);
}

// --- the fixed step ---

TEST_F(RigidbodyTest, StepsFollowTheAccumulatedFrameTime) {
    // Casting to a reference throws std::bad_cast if the engine runs on another kind of clock, so
    // the test can't go on with the wrong one.
    auto& clock = dynamic_cast<SimulatedClock&>(engine.Loop().Clock());
    clock.SetStep(1.0 / 60.0);
    engine.RunFrames(3);  // 0.05 s: two steps, 0.01 s left over
    EXPECT_EQ(world.stepCount(), 2);
    engine.RunFrames(57);  // 1 s in all
    EXPECT_EQ(world.stepCount(), 50);

    world.SetFixedDeltaTime(0.01f);
    // One second at 0.01 s a step adds 100 steps to the 50 already taken.
    engine.RunFrames(60);
    EXPECT_EQ(world.stepCount(), 150);

    // A stalled frame runs a bounded number of steps and drops the rest.
    world.SetFixedDeltaTime(0.02f);
    clock.SetStep(1.0);
    // A one-second frame would be owed 50 steps, but the cap applies.
    engine.RunFrames(1);
    EXPECT_EQ(world.stepCount(), 150 + PhysicsSettings::kDefaultMaxStepsPerFrame);
    clock.SetStep(0.02);
    // A single further step shows that the dropped time does not come back in later frames.
    engine.RunFrames(1);
    EXPECT_EQ(world.stepCount(), 151 + PhysicsSettings::kDefaultMaxStepsPerFrame);

    engine.Loop().SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_EQ(world.stepCount(), 151 + PhysicsSettings::kDefaultMaxStepsPerFrame);
    EXPECT_THROW(world.SetFixedDeltaTime(0.0f), std::invalid_argument);
}

TEST_F(RigidbodyTest, TheSameFrameTimesGiveTheSameResults) {
    auto run = [] {
        Engine own{std::make_unique<SimulatedClock>(1.0 / 60.0)};
        own.Get<SceneManager>();
        GameObject* platform = GameObject::Create("platform");
        platform->transform().SetEulerAngles({0, 0, 8});
        platform->transform().SetLocalScale({10, 0.5f, 10});
        platform->AddComponent<BoxCollider>();
        // These point into the engine local to this run, so the positions are copied out before it
        // is destroyed on return.
        std::vector<Transform*> pieces;
        for (int i = 0; i < 6; ++i) {
            GameObject* go = GameObject::Create("piece");
            go->transform().SetPosition({0.3f * i - 0.8f, 2.0f + 0.7f * i, 0.1f * i});
            if (i % 2)
                go->AddComponent<SphereCollider>(0.3f);
            else
                go->AddComponent<BoxCollider>(Vector3(0.5f));
            go->AddComponent<Rigidbody>().AddTorque({0.1f * i, 0, 0.05f}, ForceMode::Impulse);
            pieces.push_back(&go->transform());
        }
        own.RunSeconds(3.0);
        std::vector<Vector3> positions;
        for (Transform* t : pieces) positions.push_back(t->position());
        return positions;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly and not within a tolerance: equal inputs must repeat to the last bit.
        EXPECT_EQ(first[i], second[i]) << "piece " << i;
        // Two runs that both went off to infinity would still compare equal above.
        EXPECT_TRUE(std::isfinite(first[i].y));
        // The platform's low edge is about 5 * sin(8 degrees) = 0.7 m down, so a piece still on it
        // stays above -1.
        EXPECT_GT(first[i].y, -1.0f) << "piece " << i << " fell through";
    }
}

}  // namespace
}  // namespace physics_test
