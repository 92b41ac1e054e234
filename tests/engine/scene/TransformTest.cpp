/*
 * Checks how transforms combine local poses into world poses, and how they behave when parents,
 * siblings or poses change. The tests build small hierarchies, set one side (local or world) and
 * read back the other, with tolerances for float rounding. World poses are cached and carry a
 * version, so some tests read a pose before changing a parent, which would expose a stale cache.
 * No frame is run here: transform changes show up in the very next read.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"

#include <glm/gtc/epsilon.hpp>

namespace scene_test {
namespace {

using TransformTest = SceneFixture;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    // The tolerance is absolute and applies to each component separately, so one component that is
    // off fails the check.
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negation describe the same rotation, hence the absolute value. For unit
    // quaternions the limit allows a difference of about half a degree: the cosine of half the
    // angle must exceed 0.99999.
    if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ";
}

TEST_F(TransformTest, WorldPoseComposesTheParentsPoses) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(EulerDegrees(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("child", &parent)->transform();
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({1, 3, 1});

    // Scale applies first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0,
    // 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    EXPECT_TRUE(Near(child.position(), {1, 2, 1}));  // +X turned a quarter about Y is -Z, scaled by 2
    EXPECT_TRUE(Near(child.lossyScale(), {2, 6, 2}));
    EXPECT_TRUE(SameRotation(child.rotation(), EulerDegrees(0, 90, 0)));
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
    // A round trip through both poses, including the child's uneven scale, must return the
    // starting point.
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2}));
    EXPECT_TRUE(Near(parent.TransformDirection({1, 0, 0}), {0, 0, -1}));  // no scale
    EXPECT_TRUE(Near(parent.TransformVector({1, 0, 0}), {0, 0, -2}));     // with scale
    EXPECT_TRUE(Near(parent.InverseTransformDirection({0, 0, -1}), {1, 0, 0}));
}

TEST_F(TransformTest, ChangingAParentUpdatesTheCachedWorldPoseOfDescendants) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& middle = GameObject::Create("middle", &root)->transform();
    Transform& leaf = GameObject::Create("leaf", &middle)->transform();
    leaf.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(leaf.position(), {0, 0, 1}));  // cached now
    // The change is made two levels above the leaf, so it has to pass through "middle" to reach
    // the leaf's cached pose.
    root.SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Near(leaf.position(), {5, 0, 1}));
    middle.SetLocalRotation(EulerDegrees(0, 180, 0));
    // Half a turn about Y takes (0, 0, 1) to (0, 0, -1), and the root then adds 5 on x. Scaling
    // the root's z by 3 below stretches that -1 to -3.
    EXPECT_TRUE(Near(leaf.position(), {5, 0, -1}));
    root.SetLocalScale({1, 1, 3});
    EXPECT_TRUE(Near(leaf.position(), {5, 0, -3}));
}

TEST_F(TransformTest, SettingThePoseItHoldsLeavesTheWorldPoseCurrent) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& leaf = GameObject::Create("leaf", &root)->transform();
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalRotation(EulerDegrees(0, 30, 0));
    root.SetLocalScale({2, 2, 2});
    (void)leaf.position();
    // Taken after position() has brought the cache up to date. Otherwise the recomputation still
    // owed for the setup above could be mistaken for an effect of the repeated setters.
    const auto version = leaf.worldVersion();
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalRotation(EulerDegrees(0, 30, 0));
    root.SetLocalScale({2, 2, 2});
    root.SetLocalPositionAndRotation({1, 2, 3}, EulerDegrees(0, 30, 0));
    EXPECT_EQ(leaf.worldVersion(), version) << "nothing changed, nothing to recompute";
    // -0 is another value than 0 (its sign shows in what is derived from it).
    root.SetLocalPosition({0, 0, 0});
    (void)leaf.position();
    // A new baseline, because moving the root to the origin was a real change.
    const auto zero = leaf.worldVersion();
    // In floating point -0 == 0 is true, so a setter that compared with == alone would skip this
    // change.
    root.SetLocalPosition({-0.0f, 0, 0});
    EXPECT_NE(leaf.worldVersion(), zero);
    // Only y differs from the scale already set, so a check for "no change" has to look at more
    // than the first component.
    root.SetLocalScale({2, 5, 2});
    EXPECT_TRUE(Near(leaf.lossyScale(), {2, 5, 2}));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetPositionAndRotation({10, 0, 0}, EulerDegrees(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    // Each mode gets a fresh object with the same starting pose, so the first pass cannot affect
    // the second.
    for (bool stays : {true, false}) {
        Transform& t = GameObject::Create("t")->transform();
        t.SetPositionAndRotation({1, 2, 3}, EulerDegrees(30, 0, 0));
        t.SetLocalScale({4, 4, 4});
        t.SetParent(&parent, stays);
        EXPECT_EQ(t.parent(), &parent);
        // Keeping the world pose means working out new local values: under a parent scaled by 2, a
        // world scale of 4 needs a local scale of 2. In the other branch the local 4 is kept and
        // the world scale becomes 8.
        if (stays) {
            EXPECT_TRUE(Near(t.position(), {1, 2, 3}));
            EXPECT_TRUE(SameRotation(t.rotation(), EulerDegrees(30, 0, 0)));
            EXPECT_TRUE(Near(t.lossyScale(), {4, 4, 4}));
        } else {
            EXPECT_TRUE(Near(t.localPosition(), {1, 2, 3}));
            EXPECT_TRUE(Near(t.localScale(), {4, 4, 4}));
            EXPECT_TRUE(Near(t.lossyScale(), {8, 8, 8}));
        }
    }
}

TEST_F(TransformTest, SetPositionUnderAParentSetsTheMatchingLocalPosition) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetLocalPosition({0, 1, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("child", &parent)->transform();
    child.SetPosition({4, 1, 0});
    // World (4, 1, 0) less the parent's (0, 1, 0) is (4, 0, 0), and halving it for the parent's
    // scale gives (2, 0, 0).
    EXPECT_TRUE(Near(child.localPosition(), {2, 0, 0}));
    // A world-space step ignores the parent's scale: x goes from 4 to 5, not to 6.
    child.Translate({1, 0, 0}, Space::World);
    EXPECT_TRUE(Near(child.position(), {5, 1, 0}));
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    LogCapture log;
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b", &a)->transform();
    // A refused call logs an error and leaves the hierarchy as it was. Accepting it would close a
    // loop of parents that a walk to the root could never leave.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot put 'a' under"), 2);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& parent = GameObject::Create("parent")->transform();
    for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, &parent);
    auto order = [&] {
        std::string s;
        for (int i = 0; i < parent.childCount(); ++i) s += parent.GetChild(i).name();
        return s;
    };
    parent.GetChild(3).SetAsFirstSibling();
    EXPECT_EQ(order(), "dabc");
    // The index counts positions after the child has been taken out: without "d" the rest is
    // "abc", and inserting at 2 gives "abdc".
    parent.GetChild(0).SetSiblingIndex(2);
    EXPECT_EQ(order(), "abdc");
    parent.GetChild(1).SetAsLastSibling();
    EXPECT_EQ(order(), "adcb");
    // An index past the end is clamped, so "a" becomes the last child. GetChild below is stricter
    // and throws for 4 when there are four children.
    parent.GetChild(0).SetSiblingIndex(99);
    EXPECT_EQ(order(), "dcba");
    EXPECT_EQ(parent.Find("c")->GetSiblingIndex(), 1);
    EXPECT_THROW(parent.GetChild(4), std::out_of_range);
}

TEST_F(TransformTest, FindFollowsPathsAndIncludesInactiveChildren) {
    Transform& root = GameObject::Create("root")->transform();
    GameObject* panel = GameObject::Create("panel", &root);
    panel->SetActive(false);
    GameObject* button = GameObject::Create("button", &panel->transform());
    EXPECT_EQ(root.Find("panel/button"), &button->transform());
    EXPECT_EQ(root.gameObject().FindChild("panel"), panel);
    EXPECT_EQ(root.Find("button"), nullptr);  // only direct children by name
    EXPECT_EQ(root.Find("panel/missing"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
}

TEST_F(TransformTest, DetachChildrenKeepsTheirWorldPose) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetLocalPosition({3, 0, 0});
    Transform& child = GameObject::Create("child", &parent)->transform();
    child.SetLocalPosition({1, 0, 0});
    parent.DetachChildren();
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_EQ(child.parent(), nullptr);
    // The parent's 3 and the local 1 add up to a world x of 4, which must survive losing the
    // parent.
    EXPECT_TRUE(Near(child.position(), {4, 0, 0}));
    // Both objects are now roots of the active scene, the detached child included.
    EXPECT_EQ(scenes.GetActiveScene().rootCount(), 2);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    Transform& eye = GameObject::Create("eye")->transform();
    eye.SetPosition({1, 1, 1});
    struct Case {
        Vector3 target;
        Vector3 up;
    };
    // Straight ahead, to the side, straight up and diagonal. In the third case the direction is
    // parallel to the up vector, so the two alone do not fix a sideways axis and the rotation
    // needs another choice.
    const Case cases[] = {{{1, 1, 5}, {0, 1, 0}}, {{-3, 1, 1}, {0, 1, 0}}, {{1, 9, 1}, {0, 1, 0}}, {{2, 2, 2}, {0, 1, 0}}};
    for (const Case& c : cases) {
        eye.LookAt(c.target, c.up);
        EXPECT_TRUE(Near(eye.forward(), glm::normalize(c.target - Vector3(1, 1, 1))));
    }
    Quaternion before = eye.rotation();
    eye.LookAt(eye.position());  // no direction: nothing changes
    EXPECT_TRUE(SameRotation(eye.rotation(), before));
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    Transform& parent = GameObject::Create("parent")->transform();
    parent.SetLocalRotation(EulerDegrees(0, 90, 0));
    Transform& t = GameObject::Create("t", &parent)->transform();
    t.Rotate({90, 0, 0}, Space::Self);
    // Turning in its own space leaves the parent's 90 degrees out of the local rotation.
    EXPECT_TRUE(SameRotation(t.localRotation(), EulerDegrees(90, 0, 0)));
    t.SetLocalRotation(IdentityRotation());
    t.Rotate({0, 90, 0}, Space::World);
    // The parent's 90 degrees about Y and the 90 added in world space make 180.
    EXPECT_TRUE(SameRotation(t.rotation(), EulerDegrees(0, 180, 0)));
}

}  // namespace
}  // namespace scene_test
