/*
 * Checks the geometry, measurement and editing of a SplinePath by comparing its answers with
 * values worked out by hand. Most cases start from an L of ten units along +Z and five along +X,
 * built by adding points in order, and then ask for lengths, point distances, positions and
 * tangents by distance along the path. Smooth corners are held against the circle they should
 * follow, and a longer 3D path is walked in small steps to look for jumps. The remaining cases
 * cover degenerate paths, edits after a measurement, index limits, allocation and the text forms
 * of the corner styles.
 */
#include "SplineTestSupport.h"

#include "engine/spline/SplinePath.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace spline_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Gives the same corner style and radius to each point, end points included, and adds them in list
// order, so a position's place in the list is its point index.
SplinePath MakePath(std::initializer_list<Vector3> positions, CornerStyle corner = CornerStyle::Sharp,
                    float radius = SplinePoint::kDefaultRadius) {
    SplinePath path;
    for (const Vector3& p : positions) path.AddPoint(SplinePoint{p, corner, radius});
    return path;
}

// Ten units along +Z, then five along +X.
SplinePath LShape(CornerStyle corner = CornerStyle::Sharp, float radius = SplinePoint::kDefaultRadius) {
    return MakePath({{0, 0, 0}, {0, 0, 10}, {5, 0, 10}}, corner, radius);
}

TEST(SplinePathTest, SharpLShapeIsMeasuredAlongItsSegments) {
    SplinePath path = LShape();
    EXPECT_FLOAT_EQ(path.Length(), 15.0f);
    EXPECT_FLOAT_EQ(path.PointDistance(0), 0.0f);
    EXPECT_FLOAT_EQ(path.PointDistance(1), 10.0f);
    EXPECT_FLOAT_EQ(path.PointDistance(2), 15.0f);
}

// One query on the sharp L: the distance asked for, and the position and unit tangent expected
// there.
struct SampleCase {
    float distance;
    Vector3 position;
    Vector3 tangent;
};

class SharpLShapeEvaluateTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SharpLShapeEvaluateTest, GivesPositionAndDirectionOfTravel) {
    SplineSample sample = LShape().Evaluate(GetParam().distance);
    EXPECT_TRUE(Near(sample.position, GetParam().position));
    EXPECT_TRUE(Near(sample.tangent, GetParam().tangent));
}

// At 12.5 the first leg uses up 10 units and the other 2.5 run along +X, which gives (2.5, 0, 10).
// Exactly at 10 the position belongs to both legs, so the expected tangent settles which leg owns
// the corner.
INSTANTIATE_TEST_SUITE_P(Distances, SharpLShapeEvaluateTest,
                         ::testing::Values(SampleCase{0, {0, 0, 0}, {0, 0, 1}},     //
                                           SampleCase{4, {0, 0, 4}, {0, 0, 1}},     //
                                           SampleCase{10, {0, 0, 10}, {1, 0, 0}},   // the corner starts the next leg
                                           SampleCase{12.5f, {2.5f, 0, 10}, {1, 0, 0}},
                                           SampleCase{15, {5, 0, 10}, {1, 0, 0}},
                                           SampleCase{-3, {0, 0, 0}, {0, 0, 1}},    // clamped to the start
                                           SampleCase{99, {5, 0, 10}, {1, 0, 0}}));  // clamped to the end

TEST(SplinePathTest, SmoothCornerIsAnArcOfItsRadiusInsideTheCorner) {
    const float r = 2.0f;
    SplinePath path = LShape(CornerStyle::Smooth, r);
    // Each leg loses r (tan 45° = 1) and a quarter circle of radius r joins them.
    EXPECT_NEAR(path.Length(), 15.0f - 2 * r + r * kPi / 2, 1e-4);
    // With r = 2 the arc runs from 8 to 8 + π, about 11.14.
    const float arcStart = 10.0f - r, arcEnd = arcStart + r * kPi / 2;
    // The corner point itself is off a smooth path, so its distance is that of the arc's middle,
    // here about 9.57.
    EXPECT_NEAR(path.PointDistance(1), (arcStart + arcEnd) / 2, 1e-4);
    EXPECT_NEAR(path.PointDistance(2), path.Length(), 1e-6);

    // The centre (2, 0, 8) lies r away from both legs, which makes the arc meet each of them
    // without a kink.
    const Vector3 corner{0, 0, 10}, centre{r, 0, 10 - r};
    for (float d = arcStart; d <= arcEnd; d += 0.05f) {
        Vector3 p = path.PositionAt(d);
        EXPECT_NEAR(glm::distance(p, centre), r, 1e-4) << "at " << d;
        // The check against the centre would also pass on the far side of the circle, up to 4.83
        // from the corner. The wanted quarter stays within r of the corner and reaches r just at
        // its two ends.
        EXPECT_LE(glm::distance(p, corner), r + 1e-4f) << "at " << d;
        // On a circle the direction of travel is square to the radius.
        EXPECT_NEAR(glm::dot(path.TangentAt(d), p - centre), 0.0f, 1e-4) << "at " << d;
    }
    // The arc's middle lies on the line from the centre to the corner, at about (0.586, 0, 9.414).
    EXPECT_TRUE(Near(path.PositionAt(path.PointDistance(1)), centre + glm::normalize(corner - centre) * r));
    // One unit before and after the arc the path is back on its straight legs, at (0, 0, 7) and
    // (3, 0, 10).
    EXPECT_TRUE(Near(path.PositionAt(arcStart - 1), {0, 0, arcStart - 1}));
    EXPECT_TRUE(Near(path.PositionAt(arcEnd + 1), {r + 1, 0, 10}));
}

TEST(SplinePathTest, SmoothPathHasNoJumpsInPositionOrDirection) {
    // The bends lie in different planes, and the legs are long enough for all three corners to
    // keep their full radius of 1.5.
    SplinePath path = MakePath({{0, 0, 0}, {0, 0, 6}, {4, 0, 9}, {4, 3, 14}, {-2, 0, 15}}, CornerStyle::Smooth, 1.5f);
    const float step = 0.01f;
    Vector3 previous = path.PositionAt(0), previousTangent = path.TangentAt(0);
    for (float d = step; d <= path.Length(); d += step) {
        Vector3 p = path.PositionAt(d), t = path.TangentAt(d);
        // Distance is arc length: a step along the path never covers more than the step.
        EXPECT_LE(glm::distance(p, previous), step + 1e-4f) << "at " << d;
        // The lower bound catches a path that stalls. A chord is slightly shorter than its arc and
        // floats round, hence the 2 percent of slack.
        EXPECT_GE(glm::distance(p, previous), step * 0.98f) << "at " << d;
        // On an arc of radius 1.5 a step of 0.01 turns the tangent by about 0.4 degrees, while
        // 0.99 allows about 8. An unrounded corner on this path would turn by more than 50 and
        // fail.
        EXPECT_GT(glm::dot(t, previousTangent), 0.99f) << "at " << d;
        EXPECT_NEAR(glm::length(t), 1.0f, 1e-4) << "at " << d;
        previous = p;
        previousTangent = t;
    }
}

// A whole path with the length it should measure. The name becomes part of the gtest test name, so
// it has to be unique in the list and made of characters gtest accepts.
struct LengthCase {
    const char* name;
    SplinePath path;
    float length;
};

class SplinePathLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SplinePathLengthTest, MeasuresAsExpected) { EXPECT_NEAR(GetParam().path.Length(), GetParam().length, 1e-4); }

// On the straight path the turn is 0°, so rounding cuts nothing from the legs. For the large
// radius, legs of 2 and 10 each lose 1 and gain a quarter circle of radius 1: 12 - 2 + π/2.
// Doubling back is a turn of 180°, where the tangent of the half angle has no finite value, so the
// corner stays sharp and the legs add up to 10.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SplinePathLengthTest,
    ::testing::Values(
        LengthCase{"Empty", SplinePath{}, 0},
        LengthCase{"OnePoint", MakePath({{3, 4, 5}}), 0},
        LengthCase{"StraightSmoothIsNoShorter", MakePath({{0, 0, 0}, {0, 0, 4}, {0, 0, 9}}, CornerStyle::Smooth, 3), 9},
        // tan 45° × 5 would cut more than half the 2-unit leg: the radius shrinks to 1.
        LengthCase{"LargeRadiusFitsHalfTheShorterLeg",
                   MakePath({{0, 0, 0}, {0, 0, 2}, {10, 0, 2}}, CornerStyle::Smooth, 5), 10 + kPi / 2},
        LengthCase{"DoublingBackStaysSharp", MakePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 0}}, CornerStyle::Smooth, 1), 10},
        LengthCase{"RepeatedPointAddsNothing", MakePath({{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}, CornerStyle::Smooth), 3},
        LengthCase{"ZeroRadiusIsSharp", LShape(CornerStyle::Smooth, 0), 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplinePathTest, PathsWithoutLengthStandStillFacingForward) {
    SplinePath empty;
    EXPECT_TRUE(Near(empty.PositionAt(1), {0, 0, 0}));
    // Two points in one place give a path with points but no length, and so no direction of its
    // own. The position is then the shared point and the tangent falls back to +Z.
    SplinePath repeated = MakePath({{1, 2, 3}, {1, 2, 3}});
    EXPECT_TRUE(Near(repeated.PositionAt(5), {1, 2, 3}));
    EXPECT_TRUE(Near(repeated.TangentAt(5), {0, 0, 1}));
    EXPECT_FLOAT_EQ(repeated.PointDistance(1), 0.0f);
}

TEST(SplinePathTest, EditsAreMeasuredOnTheNextQuery) {
    SplinePath path = LShape();
    // Measuring before the first edit matters: an edit that left the old measurements in place
    // would show up in the checks below.
    EXPECT_FLOAT_EQ(path.Length(), 15.0f);

    path.InsertPoint(1, SplinePoint{{0, 0, 4}});  // on the first leg: same shape, one more point
    EXPECT_FLOAT_EQ(path.Length(), 15.0f);
    EXPECT_FLOAT_EQ(path.PointDistance(2), 10.0f);
    // The points now lie at 0, 4, 10 and 15. A point exactly at the distance counts, so 4 gives
    // index 1, and a distance beyond the last point gives the point count, 4.
    EXPECT_EQ(path.FirstPointAtOrAfter(5), 2);
    EXPECT_EQ(path.FirstPointAtOrAfter(4), 1);
    EXPECT_EQ(path.FirstPointAtOrAfter(16), 4);

    // The last leg becomes (5, 0, 12), which is 13 long, so the total is 10 + 13 = 23. Dropping
    // the first point takes 4 off, and the added point brings 8 more.
    path.SetPoint(3, SplinePoint{{5, 0, 22}});
    EXPECT_FLOAT_EQ(path.Length(), 23.0f);
    path.RemovePoint(0);
    EXPECT_FLOAT_EQ(path.Length(), 19.0f);
    path.AddPoint(SplinePoint{{5, 0, 30}});
    EXPECT_FLOAT_EQ(path.Length(), 27.0f);
    EXPECT_EQ(path.Count(), 4);

    path.Clear();
    EXPECT_EQ(path.Count(), 0);
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    // With no points the answer is again the count, 0.
    EXPECT_EQ(path.FirstPointAtOrAfter(0), 0);
    path.AddPoint(SplinePoint{{1, 0, 0}});
    path.AddPoint(SplinePoint{{1, 0, 2}});
    EXPECT_FLOAT_EQ(path.Length(), 2.0f);
}

TEST(SplinePathTest, IndexesOutsideThePointsThrow) {
    SplinePath path = LShape();
    EXPECT_THROW(path.Point(3), std::out_of_range);
    EXPECT_THROW(path.PointDistance(-1), std::out_of_range);
    // Three points make 0 to 2 valid for reading, setting and removing, while inserting also
    // accepts 3, the place after the last point.
    EXPECT_THROW(path.InsertPoint(4, {}), std::out_of_range);
    EXPECT_THROW(path.SetPoint(3, {}), std::out_of_range);
    EXPECT_THROW(path.RemovePoint(3), std::out_of_range);
    path.InsertPoint(3, SplinePoint{{5, 0, 20}});  // the end is a valid place to insert
    EXPECT_EQ(path.Count(), 4);
}

TEST(SplinePathTest, EvaluatingAnUnchangedPathDoesNotAllocate) {
    SplinePath path = MakePath({{0, 0, 0}, {0, 0, 6}, {4, 0, 9}, {4, 3, 14}}, CornerStyle::Smooth);
    path.Length();  // builds the cache
    // Counting starts after the path is built and measured, so just the queries below are watched.
    AllocationCounter counter;
    float sum = 0;
    // The legs add up to less than 17, so the distances up to 20 also cover queries clamped to the
    // end.
    for (float d = 0; d < 20; d += 0.1f) sum += path.PositionAt(d).x + path.PointDistance(2);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(sum, 0.0f);
}

TEST(SplinePathTest, CornerStylesHaveTextForms) {
    CornerStyle style = CornerStyle::Sharp;
    EXPECT_TRUE(TryParseCornerStyle("smooth", style));
    EXPECT_EQ(style, CornerStyle::Smooth);
    EXPECT_EQ(ToString(CornerStyle::Sharp), "Sharp");
    // A failed parse returns false and leaves the output as it was, still Smooth from the call
    // above.
    EXPECT_FALSE(TryParseCornerStyle("Bezier", style));
    EXPECT_EQ(style, CornerStyle::Smooth);
}

}  // namespace
}  // namespace spline_test
