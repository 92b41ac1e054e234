// Ray casts and overlap queries against the colliders in the world.
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"

#include <optional>

namespace physics_test {
namespace {

// The crates are unit cubes, so their near faces lie at z = 14.5, 4.5 and 9.5. The member
// initialisers run in the order far, near, middle, and the overlap test relies on that order.
class QueryTest : public PhysicsFixture {
protected:
    // Three crates on the z axis, made far first so that joining order is not distance order.
    GameObject* far = Box("far", {0, 0, 15}, Vector3(1));
    // The object is named "near" although the member is not; the arrange functions look it up by
    // that name.
    GameObject* nearest = Box("near", {0, 0, 5}, Vector3(1));
    GameObject* middle = Box("middle", {0, 0, 10}, Vector3(1));
};

TEST_F(QueryTest, ARayHitsTheNearestCollider) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, nearest->GetComponent<Collider>());
    // The crate's centre is at 5 and its half size is 0.5, so the ray meets it at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.transform(), &nearest->transform());
    // The crates carry no Rigidbody, so the hit reports none.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The static shortcut reaches the same world.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, nearest->GetComponent<Collider>());
}

struct FilterCase {
    const char* name;
    // Left empty when the crates are used as they are.
    std::function<void(PhysicsWorld&)> arrange;  // runs after the crates are made
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // name of the object hit, or nullptr
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class RaycastFilterTest : public QueryTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RaycastFilterTest, TheRaySkipsWhatItShouldNotSee) {
    const FilterCase& c = GetParam();
    if (c.arrange) c.arrange(world);
    RaycastHit hit;
    bool found = world.Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(found);
        // Leaves before the hit is read, as a miss has no collider to name.
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->name(), c.expected);
}

// Leaves the choice about triggers to the world's settings, which count them as hits unless
// changed.
const auto kUse = QueryTriggerInteraction::UseGlobal;
// Finds the crate by name, because a free function cannot reach the fixture's members.
void NearOnLayer5(PhysicsWorld&) { GameObject::Find("near")->SetLayer(5); }
void NearIsTrigger(PhysicsWorld&) { GameObject::Find("near")->GetComponent<Collider>()->SetIsTrigger(true); }

// Each case changes one thing about a ray along the z axis. A limit of 4 stops short of the face
// at 4.5, and a ray from inside the near crate reports the middle one. From z = 20 going back, the
// mask for layer 5 lets the ray pass the far and middle crates and reach the near one. Destroy
// only marks the object and no frame runs before the cast, so the query itself has to leave out an
// object that is on its way out.
INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastFilterTest,
    ::testing::Values(
        FilterCase{
            "unit_length_not_needed", nullptr, {0, 0, 0}, {0, 0, 3}, kInfiniteDistance, kAllLayers, kUse, "near"},
        FilterCase{"short_ray_reaches_nothing", nullptr, {0, 0, 0}, {0, 0, 1}, 4.0f, kAllLayers, kUse, nullptr},
        FilterCase{"pointing_away", nullptr, {0, 0, 0}, {0, 0, -1}, kInfiniteDistance, kAllLayers, kUse, nullptr},
        FilterCase{"zero_direction", nullptr, {0, 0, 0}, {0, 0, 0}, kInfiniteDistance, kAllLayers, kUse, nullptr},
        FilterCase{"starting_inside_sees_the_next",
                   nullptr,
                   {0, 0, 5},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   kUse,
                   "middle"},
        FilterCase{"masked_out_layer",
                   NearOnLayer5,
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers & ~LayerBit(5),
                   kUse,
                   "middle"},
        FilterCase{"mask_of_that_layer_only",
                   NearOnLayer5,
                   {0, 0, 20},
                   {0, 0, -1},
                   kInfiniteDistance,
                   LayerBit(5),
                   kUse,
                   "near"},
        FilterCase{"triggers_hit_by_default",
                   NearIsTrigger,
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   kUse,
                   "near"},
        FilterCase{"triggers_ignored_on_request",
                   NearIsTrigger,
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   QueryTriggerInteraction::Ignore,
                   "middle"},
        FilterCase{"triggers_ignored_by_setting",
                   [](PhysicsWorld& w) {
                       // The trigger is only skipped when the setting is off as well, since kUse
                       // defers to it. The world belongs to this test's engine, so the change does
                       // not reach other tests.
                       NearIsTrigger(w);
                       w.settings().SetQueriesHitTriggers(false);
                   },
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   kUse,
                   "middle"},
        FilterCase{"disabled_collider_unseen",
                   [](PhysicsWorld&) { GameObject::Find("near")->GetComponent<Collider>()->SetEnabled(false); },
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   kUse,
                   "middle"},
        FilterCase{"object_being_destroyed_unseen",
                   [](PhysicsWorld&) { Destroy(GameObject::Find("near")); },
                   {0, 0, 0},
                   {0, 0, 1},
                   kInfiniteDistance,
                   kAllLayers,
                   kUse,
                   "middle"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeRayCase {
    const char* name;
    std::function<void(GameObject*)> addShape;
    Vector3 position;
    // Rotation in degrees, applied before the shape is added.
    Vector3 euler;
    Vector3 origin;
    Vector3 direction;
    float distance;
    // Empty where the ray meets an edge, which has no single normal to expect.
    std::optional<Vector3> normal;
};
void PrintTo(const ShapeRayCase& c, std::ostream* os) { *os << c.name; }

class ShapeRayTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeRayCase> {};

TEST_P(ShapeRayTest, TheRayMeetsTheSurface) {
    const ShapeRayCase& c = GetParam();
    GameObject* go = Make("target", c.position);
    go->transform().SetEulerAngles(c.euler);
    c.addShape(go);
    RaycastHit hit;
    // Asks the collider itself, so only the geometry of the shape is tested, not the world's
    // filtering. No physics step runs first, so the pose set above must already count.
    ASSERT_TRUE(go->GetComponent<Collider>()->Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The direction is normalised because distance is measured in world units, not in multiples of
    // the direction's length.
    ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
    if (c.normal) ExpectNear(hit.normal, *c.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeRayCase{"sphere",
                     [](GameObject* g) { g->AddComponent<SphereCollider>(1.0f); },
                     {0, 0, 5},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 1},
                     4.0f,
                     Vector3(0, 0, -1)},
        ShapeRayCase{"sphere_off_centre",
                     [](GameObject* g) { g->AddComponent<SphereCollider>(1.0f); },
                     {0, 0.6f, 5},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 1},
                     4.2f,
                     Vector3(0, -0.6f, -0.8f)},
        ShapeRayCase{"box_turned_45_meets_its_edge",
                     [](GameObject* g) { g->AddComponent<BoxCollider>(); },
                     {0, 0, 5},
                     {0, 45, 0},
                     {0, 0, 0},
                     {0, 0, 1},
                     5.0f - 0.70710678f,
                     std::nullopt},
        ShapeRayCase{"box_face_from_below",
                     [](GameObject* g) { g->AddComponent<BoxCollider>(Vector3(2)); },
                     {0, 3, 0},
                     {0, 0, 0},
                     {0.5f, -5, 0.5f},
                     {0, 1, 0},
                     7.0f,
                     Vector3(0, -1, 0)},
        ShapeRayCase{"capsule_side",
                     [](GameObject* g) { g->AddComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::X); },
                     {0, 0, 5},
                     {0, 0, 0},
                     {0.8f, 0, 0},
                     {0, 0, 1},
                     4.5f,
                     Vector3(0, 0, -1)},
        ShapeRayCase{"capsule_cap_from_above",
                     [](GameObject* g) { g->AddComponent<CapsuleCollider>(0.5f, 3.0f); },
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 10, 0},
                     {0, -1, 0},
                     8.5f,
                     Vector3(0, 1, 0)},
        ShapeRayCase{"capsule_lying_hit_along_its_axis",
                     [](GameObject* g) { g->AddComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::Z); },
                     {0, 0, 5},
                     {0, 0, 0},
                     {0, 0, 0},
                     {0, 0, 1},
                     3.5f,
                     Vector3(0, 0, -1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapSphereFindsWhatItTouchesInJoiningOrder) {
    Sphere("ball", {0, 1.2f, 10}, 0.3f);
    // A radius of 6 around z = 10 spans 4 to 16 and so touches all three crates and the ball.
    EXPECT_EQ(world.OverlapSphere({0, 0, 10}, 6.0f).size(), 4u);
    // The facing sides of the far and middle crates are both 2.0 away, inside the radius of 2.1.
    // The ball's centre is about 2.77 away, less its radius of 0.3 leaves 2.47, so it is missed.
    // Far comes first because it was made first.
    std::vector<Collider*> found = world.OverlapSphere({0, 0, 12.5f}, 2.1f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "far");
    EXPECT_EQ(found[1]->name(), "middle");
    GameObject::Find("ball")->SetLayer(3);
    // The same sphere now finds only the ball, the one object on layer 3.
    EXPECT_EQ(world.OverlapSphere({0, 0, 10}, 6.0f, LayerBit(3)).size(), 1u);
    std::vector<Collider*> reused;
    EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 5}, 0.1f, reused), 1u);
    // The second call finds nothing and must also clear what the first one left in the list.
    EXPECT_EQ(world.OverlapSphereNonAlloc({0, 0, 30}, 0.1f, reused), 0u);
    EXPECT_TRUE(reused.empty());
}

TEST_F(QueryTest, OverlapBoxTurnsWithItsOrientation) {
    // A long thin box along x misses the crates; turned to lie along z it meets all three.
    EXPECT_TRUE(world.OverlapBox({0, 0, 10}, {6, 0.1f, 0.1f}).size() == 1u);
    // A quarter turn about y swings the long side onto z. The sizes are half extents: 6 each way
    // from z = 10 covers 4 to 16 and meets all the crates, whereas a full length of 6 would cover
    // only 7 to 13 and meet just the middle one. Unturned, the box still meets the middle crate it
    // is centred on, hence the single result above.
    auto turned = world.OverlapBox({0, 0, 10}, {6, 0.1f, 0.1f}, glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    EXPECT_EQ(turned.size(), 3u);
}

}  // namespace
}  // namespace physics_test
