// Overlap and penetration between every pair of collider shapes, through real colliders
// on objects, so the world shapes are built from the Transforms as the world builds them.
#include "PhysicsTestSupport.h"

#include "engine/physics/ShapeCollision.h"

namespace physics_test {
namespace {

// Describes pairs of shapes as plain data, builds a collider on a scene object for each, and
// checks what the collision functions say about their world shapes. The small factory functions
// keep the case tables short, and the fixture's Build turns a description into a collider with its
// pose and scale applied. One suite asks only whether a pair overlaps, the other also for the
// direction and depth of the shortest way out. Each pair is asked in both orders, since the answer
// must not depend on which shape comes first. No step is run, so the colliders stay where they
// were put even when they overlap.
struct ShapeCase {
    enum Kind { Box, Sphere, Capsule } kind = Box;
    Vector3 position{0.0f};
    Vector3 euler{0.0f};  // degrees
    Vector3 dims{1.0f};   // box: size; sphere: (radius); capsule: (radius, height)
    int direction = CapsuleCollider::Y;
    Vector3 scale{1.0f};
};

// The braces fill the fields in declaration order and the rest keep their defaults, so reordering
// the struct's fields would change what these factories build.
ShapeCase Box(Vector3 position, Vector3 size = Vector3(1.0f), Vector3 euler = Vector3(0.0f)) {
    return {ShapeCase::Box, position, euler, size};
}
// The radius is copied into all three dims, but Build reads only x. The scale goes on the object
// and not into the radius, so the collider has to apply it.
ShapeCase Ball(Vector3 position, float radius, Vector3 scale = Vector3(1.0f)) {
    return {ShapeCase::Sphere, position, Vector3(0.0f), Vector3(radius), CapsuleCollider::Y, scale};
}
ShapeCase Capsule(Vector3 position, float radius, float height, int direction = CapsuleCollider::Y,
                  Vector3 euler = Vector3(0.0f)) {
    // The height is the full length with both caps: radius 0.5 and height 3 leave a core reaching
    // 1.0 each way from the centre, and the caps end at 1.5.
    return {ShapeCase::Capsule, position, euler, Vector3(radius, height, 0.0f), direction};
}

struct OverlapCase {
    const char* name;
    ShapeCase a;
    ShapeCase b;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public PhysicsFixture {
protected:
    // Sets the pose and scale on the object before adding the collider. The object belongs to the
    // scene, so the caller gets only a reference.
    Collider& Build(const ShapeCase& shape) {
        GameObject* go = Make("shape", shape.position);
        go->transform().SetEulerAngles(shape.euler);
        go->transform().SetLocalScale(shape.scale);
        switch (shape.kind) {
            case ShapeCase::Box: return go->AddComponent<BoxCollider>(shape.dims);
            case ShapeCase::Sphere: return go->AddComponent<SphereCollider>(shape.dims.x);
            case ShapeCase::Capsule: return go->AddComponent<CapsuleCollider>(shape.dims.x, shape.dims.y, shape.direction);
        }
        // Reached only when kind holds a value outside the enum, as every listed kind returns
        // above.
        throw std::logic_error("unknown shape");
    }
};

class OverlapTest : public ShapeTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, OverlapIsDecidedTheSameFromBothSides) {
    // Goes through WorldShape so that position, rotation and scale are all part of what is tested,
    // and not just the pair functions.
    ColliderShape a = Build(GetParam().a).WorldShape();
    ColliderShape b = Build(GetParam().b).WorldShape();
    EXPECT_EQ(Overlaps(a, b), GetParam().overlap);
    EXPECT_EQ(Overlaps(b, a), GetParam().overlap);
}

const Vector3 kOrigin(0.0f);

// Touching counts as overlap. A turned box reaches 0.707 and a straight one 0.5, together 1.207,
// so 1.15 meets and 1.25 does not. Two boxes both turned 45 degrees are 1.35 * 0.707 = 0.955 apart
// along a shared face normal, less than 1, so they meet. The ball at (0.8, 0.8) is within 0.4 of
// the box on each axis alone, but 0.424 from its edge, so it misses. A sphere takes its largest
// scale: 0.5 * 2 = 1.0 covers the 0.9 gap. The tilted capsule's core passes 0.707 from the box's
// corner in one case and 0.141 in the other, against a radius of 0.2.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(
        OverlapCase{"box_box_apart", Box(kOrigin), Box({1.1f, 0, 0}), false},
        OverlapCase{"box_box_touching_faces", Box(kOrigin), Box({1.0f, 0, 0}), true},
        // Turned 45 degrees about y, a unit box reaches 0.707 along x.
        OverlapCase{"box_box_rotated_corner_reaches", Box(kOrigin, Vector3(1), {0, 45, 0}), Box({1.15f, 0, 0}), true},
        OverlapCase{"box_box_rotated_corner_short", Box(kOrigin, Vector3(1), {0, 45, 0}), Box({1.25f, 0, 0}), false},
        OverlapCase{"box_box_both_rotated", Box(kOrigin, Vector3(1), {0, 45, 0}),
                    Box({1.35f, 0, 0}, Vector3(1), {0, 45, 0}), true},
        OverlapCase{"box_box_long_plank_under_cube", Box({0, -0.6f, 0}, {10, 0.2f, 1}), Box({4.5f, 0, 0}), true},

        OverlapCase{"sphere_sphere_apart", Ball(kOrigin, 0.5f), Ball({1.01f, 0, 0}, 0.5f), false},
        OverlapCase{"sphere_sphere_touching", Ball(kOrigin, 0.5f), Ball({0, 1.0f, 0}, 0.5f), true},

        OverlapCase{"sphere_box_touching_top", Ball({0, 1.0f, 0}, 0.5f), Box(kOrigin), true},
        OverlapCase{"sphere_box_above_top", Ball({0, 1.01f, 0}, 0.5f), Box(kOrigin), false},
        OverlapCase{"sphere_box_centre_inside", Ball({0.2f, 0.1f, 0}, 0.1f), Box(kOrigin), true},
        OverlapCase{"sphere_box_near_rotated_corner", Ball({0.9f, 0, 0}, 0.25f), Box(kOrigin, Vector3(1), {0, 0, 45}),
                    true},
        OverlapCase{"sphere_box_past_rotated_corner", Ball({1.0f, 0, 0}, 0.25f), Box(kOrigin, Vector3(1), {0, 0, 45}),
                    false},
        OverlapCase{"sphere_box_off_edge_diagonal", Ball({0.8f, 0.8f, 0}, 0.4f), Box(kOrigin), false},
        OverlapCase{"sphere_box_scaled_sphere_grows", Ball({1.4f, 0, 0}, 0.5f, Vector3(2)), Box(kOrigin), true},
        OverlapCase{"sphere_box_largest_scale_counts", Ball({1.4f, 0, 0}, 0.5f, {1, 2, 1}), Box(kOrigin), true},

        OverlapCase{"capsule_sphere_beside_core", Capsule(kOrigin, 0.5f, 3), Ball({0.9f, 0.9f, 0}, 0.5f), true},
        OverlapCase{"capsule_sphere_at_cap", Capsule(kOrigin, 0.5f, 3), Ball({0, 1.9f, 0}, 0.5f), true},
        OverlapCase{"capsule_sphere_past_cap", Capsule(kOrigin, 0.5f, 3), Ball({0, 2.1f, 0}, 0.5f), false},
        OverlapCase{"capsule_sphere_along_x", Capsule(kOrigin, 0.5f, 3, CapsuleCollider::X),
                    Ball({1.2f, 0.8f, 0}, 0.5f), true},
        OverlapCase{"capsule_sphere_upright_misses", Capsule(kOrigin, 0.5f, 3), Ball({1.5f, 0, 0}, 0.4f), false},
        OverlapCase{"capsule_sphere_turned_onto_it", Capsule(kOrigin, 0.5f, 3, CapsuleCollider::Y, {0, 0, 90}),
                    Ball({1.5f, 0, 0}, 0.4f), true},

        OverlapCase{"capsule_box_resting_on_top", Capsule({0, 1.4f, 0}, 0.5f, 2), Box(kOrigin), true},
        OverlapCase{"capsule_box_above_top", Capsule({0, 1.6f, 0}, 0.5f, 2), Box(kOrigin), false},
        OverlapCase{"capsule_box_lying_beside", Capsule({0, 0, 0.9f}, 0.5f, 4, CapsuleCollider::X), Box(kOrigin), true},
        OverlapCase{"capsule_box_core_through_box", Capsule(kOrigin, 0.1f, 6, CapsuleCollider::Z), Box(kOrigin), true},
        OverlapCase{"capsule_box_tilted_beside_corner", Capsule({1, 1, 0}, 0.2f, 2, CapsuleCollider::Y, {0, 0, 45}),
                    Box(kOrigin), false},
        OverlapCase{"capsule_box_tilted_into_corner", Capsule({0.6f, 0.6f, 0}, 0.2f, 2, CapsuleCollider::Y, {0, 0, 45}),
                    Box(kOrigin), true},
        OverlapCase{"capsule_box_rotated_box", Capsule({1.0f, 0, 0}, 0.35f, 2), Box(kOrigin, Vector3(1), {0, 45, 0}),
                    true},

        OverlapCase{"capsule_capsule_parallel_close", Capsule(kOrigin, 0.5f, 3), Capsule({0.9f, 0, 0}, 0.5f, 3), true},
        OverlapCase{"capsule_capsule_parallel_apart", Capsule(kOrigin, 0.5f, 3), Capsule({1.1f, 0, 0}, 0.5f, 3), false},
        OverlapCase{"capsule_capsule_crossing_close", Capsule(kOrigin, 0.5f, 4, CapsuleCollider::X),
                    Capsule({0, 0.9f, 0}, 0.5f, 4, CapsuleCollider::Z), true},
        OverlapCase{"capsule_capsule_crossing_apart", Capsule(kOrigin, 0.5f, 4, CapsuleCollider::X),
                    Capsule({0, 1.1f, 0}, 0.5f, 4, CapsuleCollider::Z), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    ShapeCase moving;
    ShapeCase fixed;
    // The unit direction in which the moving shape has to be pushed to leave the fixed one.
    Vector3 normal;
    // How far to push along the normal; 0 when the faces only touch, which still has to be
    // reported as a contact.
    float depth;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PushOutTest : public ShapeTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushOutTest, TheShortestWayOutIsReportedForEitherOrder) {
    ColliderShape moving = Build(GetParam().moving).WorldShape();
    ColliderShape fixed = Build(GetParam().fixed).WorldShape();
    auto contact = Collide(moving, fixed);
    // Stops the test here when there is no contact, because the lines below dereference the
    // result.
    ASSERT_TRUE(contact);
    // The normal points from the second argument towards the first, so swapping the arguments
    // flips it and leaves the depth as it was.
    ExpectNear(contact->normal, GetParam().normal, 1e-3f);
    EXPECT_NEAR(contact->depth, GetParam().depth, 1e-3f);
    auto reversed = Collide(fixed, moving);
    ASSERT_TRUE(reversed);
    ExpectNear(reversed->normal, -GetParam().normal, 1e-3f);
    EXPECT_NEAR(reversed->depth, GetParam().depth, 1e-3f);
}

// The depth is the overlap along the normal: a ball of radius 0.5 at 0.9 over a face at 0.5 gives
// 0.5 + 0.5 - 0.9 = 0.1. When the centre is already inside, the way to the nearest face is added
// to the radius, as for the ball at 0.4 with radius 0.2: 0.1 + 0.2 = 0.3. The capsule whose core
// is inside follows the same rule, 0.05 + 0.1 = 0.15. The crossed capsules have radii adding up to
// 1.0 and cores 0.8 apart, which leaves 0.2.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PushOutTest,
    ::testing::Values(
        PushCase{"sphere_sunk_into_top", Ball({0, 0.9f, 0}, 0.5f), Box(kOrigin), {0, 1, 0}, 0.1f},
        PushCase{"sphere_centre_inside_near_side", Ball({0.4f, 0, 0}, 0.2f), Box(kOrigin), {1, 0, 0}, 0.3f},
        PushCase{"box_sunk_into_plank", Box({3, 0.4f, 0}), Box(kOrigin, {10, 0.2f, 2}), {0, 1, 0}, 0.2f},
        PushCase{"box_into_turned_box_face", Box({0, 1.0f, 0}), Box(kOrigin, Vector3(1), {0, 30, 0}), {0, 1, 0}, 0.0f},
        PushCase{"capsule_lying_sunk_into_top",
                 Capsule({0, 0.95f, 0}, 0.5f, 3, CapsuleCollider::X),
                 Box(kOrigin),
                 {0, 1, 0},
                 0.05f},
        PushCase{"capsule_core_inside_leaves_by_top",
                 Capsule({0, 0.45f, 0}, 0.1f, 0.6f, CapsuleCollider::X),
                 Box(kOrigin, {4, 1, 4}),
                 {0, 1, 0},
                 0.15f},
        PushCase{"capsule_on_capsule",
                 Capsule({0, 0.8f, 0}, 0.5f, 3, CapsuleCollider::X),
                 Capsule(kOrigin, 0.5f, 3, CapsuleCollider::Z),
                 {0, 1, 0},
                 0.2f}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
