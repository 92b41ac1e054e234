/*
 * Checks the Spline component, which puts a path of local points on a game object and answers in
 * world space through that object's transform. The fixture provides an engine and one object with
 * an empty spline, and each test adds its own points. The cases compare local and world answers
 * under rotation and scale, record the change events that edits raise, and clone the component.
 */
#include "SplineTestSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/spline/Spline.h"
#include "engine/runtime/Engine.h"

#include <vector>

namespace spline_test {
namespace {

class SplineTest : public ::testing::Test {
protected:
    // Members are initialised in this order: scenes is taken from engine and spline from track, so
    // each must follow its source.
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
    GameObject* track = GameObject::Create("track");
    Spline& spline = track->AddComponent<Spline>();
};

TEST_F(SplineTest, AnswersInWorldSpaceForPointsInLocalSpace) {
    track->transform().SetPositionAndRotation({10, 0, 0}, EulerDegrees(0, 90, 0));  // local +Z is world +X
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({0, 0, 4}, CornerStyle::Smooth, 0.5f);
    spline.AddPoint({3, 0, 4});
    EXPECT_TRUE(Near(spline.PositionAt(2), {12, 0, 0}));
    EXPECT_TRUE(Near(spline.TangentAt(2), {1, 0, 0}));
    EXPECT_TRUE(Near(spline.EvaluateLocal(2).position, {0, 0, 2}));
    // The turn maps local (x, 0, z) to world (10 + z, 0, -x), so (3, 0, 4) lands on (14, 0, -3).
    EXPECT_TRUE(Near(spline.PointWorldPosition(2), {14, 0, -3}));
    EXPECT_EQ(spline.GetPoint(1).corner, CornerStyle::Smooth);
    EXPECT_FLOAT_EQ(spline.GetPoint(1).radius, 0.5f);
}

TEST_F(SplineTest, ScaleStretchesTheWorldPathButDirectionsStayUnit) {
    track->transform().SetLocalScale({2, 1, 3});
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({1, 0, 1});
    EXPECT_TRUE(Near(spline.PositionAt(spline.Length()), {2, 0, 3}));
    // Scaling stretches the local direction (0.707, 0, 0.707) to a length of about 2.55, so it has
    // to be normalised again after the transform.
    EXPECT_TRUE(Near(spline.TangentAt(0.1f), glm::normalize(Vector3{2, 0, 3})));
}

TEST_F(SplineTest, EveryEditIsAnnouncedAfterItHappened) {
    std::vector<std::pair<SplineChangeKind, int>> seen;
    std::vector<int> counts;
    spline.Changed.Subscribe([&](const SplineChange& c) {
        seen.emplace_back(c.kind, c.index);
        // Reading the count inside the handler proves the order: the first add must already show
        // 1, and Clear must show 0.
        counts.push_back(spline.Count());
    });
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({0, 0, 1});
    spline.InsertPoint(1, SplinePoint{{0, 0, 0.5f}});
    spline.InsertPoint(3, SplinePoint{{0, 0, 2}});  // at the end: an append
    spline.SetPoint(0, SplinePoint{{0, 0, -1}});
    spline.RemovePoint(2);
    spline.Clear();
    using K = SplineChangeKind;
    // Inserting at index 3 of 3 points is reported as Added, and Clear, which concerns no single
    // point, carries the index -1.
    EXPECT_EQ(seen, (std::vector<std::pair<K, int>>{
                        {K::Added, 0}, {K::Added, 1}, {K::Inserted, 1}, {K::Added, 3}, {K::Moved, 0}, {K::Removed, 2},
                        {K::Cleared, -1}}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 3, 0}));
}

TEST_F(SplineTest, InstantiatedCopyHasThePointsAndNoneOfTheSubscribers) {
    int calls = 0;
    spline.Changed.Subscribe([&](const SplineChange&) { ++calls; });
    spline.AddPoint({0, 0, 0});
    spline.AddPoint({0, 0, 7});
    auto copy = spline.Clone();
    auto& copied = static_cast<Spline&>(*copy);
    EXPECT_EQ(copied.Count(), 2);
    EXPECT_FLOAT_EQ(copied.Length(), 7.0f);
    copied.Clear();
    // The two calls come from the two points added before cloning. Clearing the copy neither
    // reaches this subscriber nor touches the original's points.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(spline.Count(), 2);
}

}  // namespace
}  // namespace spline_test
