/*
 * Checks the convex hull builder on a cube, where the answer is known, and on an irregular set of
 * points, where only the defining property of a hull is tested: no point lies in front of a face.
 * Both tests read the vertices, normals and triangle indexes of the returned mesh.
 */
#include "techart/geometry/Convexer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace varno::techart {
namespace {

using engine::Vector3;

TEST(Convexer, TheHullOfACubesCornersIsItsSixFacesFacingOutwards) {
    std::vector<Vector3> points;
    // The three low bits of the number choose the signs of x, y and z, so corner 3 (binary 011) is
    // (1, 1, -1).
    for (int corner = 0; corner < 8; ++corner)
        points.emplace_back(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    points.push_back(points[3]);           // a duplicate corner
    points.emplace_back(0.2f, 0.1f, 0.0f);  // a point inside, which is no corner of the hull

    const auto mesh = Convexer::Execute(points);
    ASSERT_TRUE(mesh);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& tris = mesh->GetTriangles(0);
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(v.size(), tris.size()) << "flat shading: three own vertices per triangle";
    ASSERT_EQ(n.size(), v.size());

    std::set<std::tuple<int, int, int>> faces;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 &a = v[tris[t]], &b = v[tris[t + 1]], &c = v[tris[t + 2]];
        const Vector3 normal = n[tris[t]];
        // Each triangle lies on one face of the cube and faces away from its centre.
        const Vector3 axis = glm::round(normal);
        EXPECT_NEAR(glm::length(normal - axis), 0.0f, 1e-5f) << "an axis-aligned face";
        EXPECT_NEAR(glm::dot(a, axis), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(b, axis), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(c, axis), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), axis), 0.0f) << "wound to face outwards";
        // The result is zero only if each coordinate is exactly 1 or -1, so a triangle using the
        // inner point would fail.
        for (const Vector3& p : {a, b, c}) EXPECT_EQ(glm::length(glm::abs(p) - Vector3(1.0f)), 0.0f) << "only corners";
        // Triangles of the same face share a key and collapse into one entry, so the size counts
        // faces.
        faces.insert({static_cast<int>(axis.x), static_cast<int>(axis.y), static_cast<int>(axis.z)});
    }
    EXPECT_EQ(faces.size(), 6u) << "every face of the cube is covered";
}

TEST(Convexer, EveryPointOfARandomSetIsOnOrBehindEveryFace) {
    std::vector<Vector3> points;
    // Sines of the index scatter the points irregularly but give the same set on each run.
    for (int i = 0; i < 12; ++i)
        points.emplace_back(std::sin(i * 1.7f) * 2.0f, std::cos(i * 2.3f), std::sin(i * 0.9f + 1.0f) * 1.5f);
    const auto mesh = Convexer::Execute(points);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    // The smallest closed hull is a tetrahedron: four triangles with three vertices of their own
    // make twelve.
    ASSERT_GE(v.size(), 12u);
    // The dot product is the signed distance of a point from the triangle's plane, positive in
    // front. Just over a thousandth is allowed for rounding.
    for (std::size_t i = 0; i < v.size(); i += 3)
        for (const Vector3& p : points) EXPECT_LE(glm::dot(n[i], p - v[i]), 0.0011f);
}

}  // namespace
}  // namespace varno::techart
