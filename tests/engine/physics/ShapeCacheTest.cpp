// The world keeps colliders' shapes and carrying bodies between steps: every way a shape or
// its carrier can change must still reach the trigger report.
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

class ShapeCacheTest : public PhysicsFixture {
protected:
    GameObject* zone = nullptr;
    GameObject* holder = nullptr;
    GameObject* item = nullptr;

    // A trigger zone at the origin and, 3 to its right, a small box under a holder object;
    // both have stood still long enough for the world to keep their shapes.
    void SetUp() override {
        zone = Box("zone", {0, 0, 0}, Vector3(1), true);
        Record(zone);
        holder = Make("holder", {3, 0, 0});
        item = GameObject::Create("item", &holder->transform());
        item->AddComponent<BoxCollider>(Vector3(0.5f));
        Steps(3);
        ASSERT_TRUE(journal.lines.empty());
    }
};

struct ShapeChange {
    const char* name;
    std::function<void(GameObject& holder, GameObject& item)> apply;
};
void PrintTo(const ShapeChange& c, std::ostream* os) { *os << c.name; }

class ShapeChangeTest : public ShapeCacheTest, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(ShapeChangeTest, ReachesTheZoneAtTheNextStep) {
    GetParam().apply(*holder, *item);
    Steps(1);
    EXPECT_EQ(journal.lines, (Lines{"zone enter item"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeChangeTest,
    ::testing::Values(
        ShapeChange{"parent_moved", [](GameObject& h, GameObject&) { h.transform().SetPosition({0.5f, 0, 0}); }},
        ShapeChange{"parent_scaled",
                    [](GameObject& h, GameObject&) { h.transform().SetLocalScale(Vector3(12.0f)); }},
        ShapeChange{"own_size", [](GameObject&, GameObject& i) { i.GetComponent<BoxCollider>()->SetSize(Vector3(6)); }},
        ShapeChange{"own_centre",
                    [](GameObject&, GameObject& i) { i.GetComponent<BoxCollider>()->SetCenter({-3, 0, 0}); }},
        ShapeChange{"reparented_world_pose_kept_then_moved",
                    [](GameObject&, GameObject& i) {
                        i.transform().SetParent(nullptr);
                        i.transform().SetLocalPosition({0.2f, 0, 0});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeCacheTest, AColliderPutUnderTheZonesBodyStopsTouchingIt) {
    // Colliders carried by one body never report against each other.
    zone->AddComponent<Rigidbody>().SetIsKinematic(true);
    holder->transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    ASSERT_EQ(journal.lines, (Lines{"zone enter item"}));
    item->transform().SetParent(&zone->transform());
    Steps(1);
    // The item's side of the exit goes to the object of its new carrying body as well.
    EXPECT_EQ(journal.lines, (Lines{"zone enter item", "zone exit item", "zone exit zone"}));
}

}  // namespace
}  // namespace physics_test
