/*
 * Checks the cubic Bezier maths on its own, then the path component that strings such segments
 * together. The path tests share a fixture whose new path has seven points in two segments, with
 * anchors at z = 0, 4 and 9 along a straight line. A test edits or reads that path, then checks
 * the points, the rotations and scales kept for each anchor, and the number of change
 * notifications. Point indexes count handles too, so the anchors sit at 0, 3, 6 and so on.
 */
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "techart/bezier/BezierCurve.h"
#include "techart/bezier/BezierData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varno::techart {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Comparing a distance with zero under a tolerance absorbs float rounding, where EXPECT_EQ on the
// vectors would demand exact values.
float Gap(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

TEST(BezierCurve, EvaluatesClampsAndFindsTheNearestSample) {
    const Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
    EXPECT_EQ(BezierCurve::Cube(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(BezierCurve::Cube(p0, p1, p2, p3, 1.0f), p3);
    EXPECT_EQ(BezierCurve::Cube(p0, p1, p2, p3, 1.7f), p3) << "t is clamped";
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 +
    // 3/8 = 0.75.
    EXPECT_NEAR(Gap(BezierCurve::Cube(p0, p1, p2, p3, 0.5f), {0.5f, 0.75f, 0}), 0.0f, 1e-6f);
    // The derivative of a straight, evenly spaced segment is the same everywhere: 3 x the step.
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_NEAR(Gap(BezierCurve::Tangent({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, t), {0, 0, 3}), 0.0f, 1e-5f);
    float distance = 0.0f;
    // The nearest curve point is the top of the arch at (0.5, 0.75), reached at t = 0.5, so the
    // distance written to the last argument is 2 - 0.75 = 1.25.
    const float t = BezierCurve::CubeInverse(p0, p1, p2, p3, {0.5f, 2.0f, 0}, distance);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    EXPECT_NEAR(distance, 1.25f, 1e-5f);
    // The last sample is at 0.99: a point beyond the end finds it, not t = 1.
    EXPECT_NEAR(BezierCurve::CubeInverse(p0, p1, p2, p3, {2, -1, 0}, distance), 0.99f, 1e-6f);
}

class BezierPathTest : public ::testing::Test {
protected:
    engine::Engine world;
    BezierData* path = nullptr;
    int changes = 0;

    void SetUp() override {
        world.Get<engine::SceneManager>();
        path = &engine::GameObject::Create("Path")->AddComponent<BezierData>();
        // Subscribing comes after the component is added, and the count is 1 after a single edit,
        // so the default path itself is not counted.
        path->SubscribeOnChanges([this] { ++changes; });
    }

    // The layout is anchor, handle, handle, anchor, so n segments take 3n + 1 points and n + 1
    // rotations and scales. Seven points need (7 + 2) / 3 = 3 of each, and ten points need 4.
    void ExpectAligned() const {
        const int count = static_cast<int>(path->Points().size());
        EXPECT_EQ((count - 1) % 3, 0) << count << " points";
        EXPECT_EQ(path->Rotations().size(), static_cast<std::size_t>((count + 2) / 3));
        EXPECT_EQ(path->Scales().size(), path->Rotations().size());
    }
};

TEST_F(BezierPathTest, TheWalkVisitsEverySegmentAtEachStepUpToItsEnd) {
    std::vector<std::pair<int, Vector3>> visits;
    path->MoveThrough(0.25f, [&](int index, const Vector3& p, const Quaternion&, const Vector3& scale) {
        visits.emplace_back(index, p);
        EXPECT_EQ(scale, Vector3(1.0f));
    });
    // Two segments of four steps each make eight visits. The walk begins one step in, at t = 0.25,
    // so the fourth visit is already t = 1 of the first segment. The index passed on is that of
    // the segment's first point, 0 and then 3.
    ASSERT_EQ(visits.size(), 8u);
    EXPECT_EQ(visits[0].first, 0);
    EXPECT_EQ(visits[4].first, 3);
    EXPECT_EQ(visits[3].second, Vector3(0, 0, 4)) << "t = 1 reaches the anchor";
    EXPECT_EQ(visits[7].second, Vector3(0, 0, 9));
    // A tenth is ten steps to the end, though ten additions of 0.1 in floats overshoot 1.
    int count = 0;
    path->MoveThrough(0.1f, [&](int, const Vector3&, const Quaternion&, const Vector3&) { ++count; });
    EXPECT_EQ(count, 20);
    // A step of zero would never bring t to the end of a segment. The count is not reset here, so
    // a total still at 20 means no visit was added.
    path->MoveThrough(0.0f, [&](int, const Vector3&, const Quaternion&, const Vector3&) { ++count; });
    EXPECT_EQ(count, 20) << "no step, no walk";
}

TEST_F(BezierPathTest, AnInsertedAnchorSitsOnTheCurveWithItsHandlesAlongIt) {
    // Moving the path to x = 5 tells world space from local space: the world point (5, 0, 1.5) has
    // to be stored as (0, 0, 1.5).
    path->transform().SetPosition({5, 0, 0});
    path->AddControlPoint(0, {5, 0, 1.5f});
    ExpectAligned();
    EXPECT_EQ(changes, 1);
    const auto& p = path->Points();
    // One insertion adds three points, the anchor and its two handles. The new anchor lands at 3
    // and the old anchors from 3 and 6 move to 6 and 9.
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[3], Vector3(0, 0, 1.5f)) << "in the path's local space";
    // A quarter of the segment (5 long) on either side, along the curve.
    EXPECT_NEAR(Gap(p[2], {0, 0, 1.5f - 1.25f}), 0.0f, 1e-5f);
    EXPECT_NEAR(Gap(p[4], {0, 0, 1.5f + 1.25f}), 0.0f, 1e-5f);
    EXPECT_EQ(p[6], Vector3(0, 0, 4)) << "the old anchors keep their places";
    EXPECT_EQ(p[9], Vector3(0, 0, 9));
}

TEST_F(BezierPathTest, AnInsertedAnchorTakesItsRotationAndScaleAtItsOwnPlace) {
    const Quaternion twist = engine::EulerDegrees(0, 0, 90);
    path->SetPath(path->Points(), {engine::IdentityRotation(), twist, twist},
                  {Vector3(1.0f), Vector3(3.0f), Vector3(3.0f)});
    path->AddControlPoint(0, {0, 0, 1.5f});
    ExpectAligned();
    // The neighbours have scales 1 and 3 and rolls of 0 and 90 degrees, so the new anchor is
    // expected at 2 and at 45 degrees.
    EXPECT_EQ(path->Scales()[1], Vector3(2.0f)) << "between its neighbours";
    EXPECT_EQ(path->Scales()[2], Vector3(3.0f)) << "the next anchor keeps its own";
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(path->Rotations()[2], twist)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(glm::dot(path->Rotations()[1], engine::EulerDegrees(0, 0, 45))), 1.0f, 1e-5f);
}

TEST_F(BezierPathTest, RemovingAnchorsKeepsTheLayoutAndTheLastSegment) {
    path->AddControlPoint(0, {0, 0, 1.5f});  // three segments
    // The anchors are now at z = 0, 1.5, 4 and 9. Taking out index 3 drops 1.5 with two handles,
    // so ten points become seven and z = 4 is back at index 3.
    path->RemoveControlPoint(3);
    ExpectAligned();
    EXPECT_EQ(path->Points().size(), 7u);
    EXPECT_EQ(path->Points()[3], Vector3(0, 0, 4));

    path->RemoveControlPoint(0);
    ExpectAligned();
    ASSERT_EQ(path->Points().size(), 4u);
    EXPECT_EQ(path->Start(), Vector3(0, 0, 4)) << "the next anchor starts the path";
    EXPECT_EQ(path->Points()[3], Vector3(0, 0, 9));

    // Refused removals must also stay silent, so the notification count is compared along with the
    // points.
    const int before = changes;
    path->RemoveControlPoint(3);  // one segment: both anchors stay
    path->RemoveControlPoint(1);  // a handle is no anchor
    EXPECT_EQ(path->Points().size(), 4u);
    EXPECT_EQ(changes, before);
}

TEST_F(BezierPathTest, RemovingTheLastAnchorLeavesTheOneBeforeAsTheEnd) {
    path->RemoveControlPoint(6);
    ExpectAligned();
    ASSERT_EQ(path->Points().size(), 4u);
    EXPECT_EQ(path->Points()[3], Vector3(0, 0, 4));
}

TEST_F(BezierPathTest, ButifyingAnInnerAnchorLinesItsHandlesUpThroughIt) {
    path->SetPath({{0, 0, 0}, {0, 1, 1}, {3, 0, 2}, {2, 0, 4}, {1, 0, 5}, {0, 2, 7}, {0, 0, 9}},
                  std::vector<Quaternion>(3, engine::IdentityRotation()),
                  {Vector3(1.0f), Vector3(5.0f), Vector3(3.0f)});
    path->Butify(3);
    const auto& p = path->Points();
    // Both vectors run forward along the path, one into the anchor and one out of it. A zero cross
    // product puts them on one line, and the positive dot product rules out a handle folded back.
    const Vector3 in = p[3] - p[2], out = p[4] - p[3];
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(in), glm::normalize(out))), 0.0f, 1e-5f) << "no kink";
    EXPECT_GT(glm::dot(in, out), 0.0f);
    // Parallel to the line through the neighbouring anchors, a quarter of it long.
    EXPECT_NEAR(Gap(out, 0.25f * (p[6] - p[0])), 0.0f, 1e-5f);
    // The authored scale of 5 is replaced by the mean of the neighbours, (1 + 3) / 2 = 2.
    EXPECT_EQ(path->Scales()[1], Vector3(2.0f));
}

TEST_F(BezierPathTest, WorldRotationsFollowTheCurveAsThePathIsPlaced) {
    path->transform().SetRotation(engine::EulerDegrees(0, 90, 0));
    path->transform().SetLocalScale({2, 2, 2});
    const BezierTransform reader = path->Transform();
    const Quaternion r = reader.GetWorldRotation(0, 0.5f);
    // Local +z runs along world +x once the path is turned a quarter about y.
    EXPECT_NEAR(Gap(r * Vector3(0, 0, 1), {1, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(Gap(r * Vector3(0, 1, 0), {0, 1, 0}), 0.0f, 1e-5f);
    // The scale is carried as a vector: turned and scaled with the object.
    EXPECT_NEAR(Gap(reader.GetWorldScale(0, 0.5f), path->transform().TransformVector(Vector3(1.0f))), 0.0f, 1e-5f);
    // Scaling (1, 1, 1) by 2 and turning it a quarter about y sends x to -z and z to x, which
    // gives (2, 2, -2). A component can therefore be negative.
    EXPECT_NEAR(Gap(reader.GetWorldScale(0, 0.5f), {2, 2, -2}), 0.0f, 1e-5f);
    // Past the last segment the end of the path is read.
    EXPECT_NEAR(Gap(reader.GetWorldRotation(9, 0.0f) * Vector3(0, 0, 1), {1, 0, 0}), 0.0f, 1e-5f);
}

TEST_F(BezierPathTest, AnAuthoredPathMustKeepTheLayout) {
    // Three points do not fit 3n + 1. The second call has a valid count of four points but brings
    // one rotation where two anchors need two. Both throw before the stored path is touched.
    EXPECT_THROW(path->SetPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, {}, {}), std::invalid_argument);
    EXPECT_THROW(path->SetPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, {engine::IdentityRotation()},
                               {Vector3(1), Vector3(1)}),
                 std::invalid_argument);
    EXPECT_EQ(path->Points().size(), 7u) << "unchanged";
}

}  // namespace
}  // namespace varno::techart
