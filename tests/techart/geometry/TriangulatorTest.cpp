#include "techart/geometry/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace varno::techart {
namespace {

using engine::Vector3;

// Twice the signed area of the outline, positive when clockwise (x right, y up).
float ClockwiseArea(const std::vector<Vector3>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector3& a = v[i];
        const Vector3& b = v[(i + 1) % v.size()];
        area += (b.x - a.x) * (b.y + a.y);
    }
    return area * 0.5f;
}

float TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    return std::fabs(glm::cross(b - a, c - a).z) * 0.5f;
}

struct Outline {
    const char* name;
    std::vector<Vector3> vertices;
    std::size_t triangles;  // expected count
};

class ClockwiseOutlines : public ::testing::TestWithParam<Outline> {};

TEST_P(ClockwiseOutlines, AreCutIntoClockwiseTrianglesThatCoverTheirArea) {
    const Outline& o = GetParam();
    ASSERT_GT(ClockwiseArea(o.vertices), 0.0f) << "the outline is given clockwise";
    const std::vector<int> tris = Triangulator::Execute(o.vertices);
    ASSERT_EQ(tris.size(), o.triangles * 3);
    float covered = 0.0f;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 &a = o.vertices[tris[t]], &b = o.vertices[tris[t + 1]], &c = o.vertices[tris[t + 2]];
        EXPECT_TRUE(Triangulator::ClockWise(a, b, c)) << "triangle " << t / 3;
        covered += TriangleArea(a, b, c);
    }
    EXPECT_NEAR(covered, ClockwiseArea(o.vertices), 1e-4f) << "no overlap and no gap";
}

INSTANTIATE_TEST_SUITE_P(
    Triangulator, ClockwiseOutlines,
    ::testing::Values(
        Outline{"square", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 2},
        // An L whose notch makes the walk pass the reflex corner and clip in a second pass.
        Outline{"ell", {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}, 4},
        // A dart: the ear at the tip holds the reflex vertex inside it at first.
        Outline{"dart", {{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {1, 1, 0}}, 2},
        // A point in the middle of an edge is dropped, not made into a sliver.
        Outline{"collinear", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triangulator, StopsOnACounterClockwiseOutlineInsteadOfLoopingForEver) {
    const std::vector<Vector3> ccw{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_TRUE(Triangulator::Execute(ccw).empty());
    // A degenerate outline (all on one line) gives nothing either.
    const std::vector<Vector3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_TRUE(Triangulator::Execute(line).empty());
    EXPECT_TRUE(Triangulator::Execute(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}}).empty());
}

TEST(Triangulator, OrientationIsPositiveForAClockwiseTurn) {
    EXPECT_EQ(Triangulator::Orientation({0, 0, 0}, {0, 1, 0}, {1, 1, 0}), 1);
    EXPECT_EQ(Triangulator::Orientation({0, 0, 0}, {1, 1, 0}, {0, 1, 0}), -1);
    EXPECT_EQ(Triangulator::Orientation({0, 0, 0}, {1, 1, 0}, {2, 2, 0}), 0);
}

}  // namespace
}  // namespace varno::techart
