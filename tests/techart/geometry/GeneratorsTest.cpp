/*
 * Tests four pieces of geometry code: a subdivided ground plane with optional vertex jitter, an
 * even spread of points over a sphere, a ring of flame quads and a planar UV mapper. The
 * generators are components, so their tests create an object, set the public fields and then ask
 * for the mesh. The sphere function and the mapper are called directly. Expected counts and
 * positions are worked out by hand from the sizes given.
 */
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "techart/geometry/EvenSphereDistribution.h"
#include "techart/geometry/GasFireGenerator.h"
#include "techart/geometry/PlaneGenerator.h"
#include "techart/geometry/UVRectMapper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varno::techart {
namespace {

using engine::Vector2;
using engine::Vector3;

class Generators : public ::testing::Test {
protected:
    engine::Engine world;
    void SetUp() override { world.Get<engine::SceneManager>(); }
};

// Holds one input and its expected result. The name is both the expected mesh name and the label
// shown when a check fails.
struct PlaneCase {
    Vector2 size, segment;
    int vertices, triangles;
    const char* name;
};

TEST_F(Generators, ThePlaneHasOneVertexPerCellCornerAndTwoTrianglesPerCell) {
    // Cells are counted by rounding up: 10 by 5 with cells of 2 gives 5 columns and 3 rows, so 6 x
    // 4 = 24 vertices and 5 x 3 x 2 = 30 triangles.
    const PlaneCase cases[] = {
        {{10, 5}, {2, 2}, 6 * 4, 5 * 3 * 2, "Plane 10.0x5.0"},
        {{5, 5}, {2, 2}, 4 * 4, 3 * 3 * 2, "Plane 5.0x5.0"},  // the last cells are narrower
        {{1, 1}, {1, 1}, 4, 2, "Plane 1.0x1.0"},
        {{3, 1}, {0, 0}, 4 * 2, 3 * 1 * 2, "Plane 3.0x1.0"},  // no cell size: cells of (1, 1)
    };
    for (const PlaneCase& c : cases) {
        auto* object = engine::GameObject::Create("Ground");
        auto& plane = object->AddComponent<PlaneGenerator>();
        plane.size = c.size;
        plane.segmentSize = c.segment;
        const auto mesh = plane.Generate();
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh->GetTriangles(0).size(), static_cast<std::size_t>(c.triangles) * 3) << c.name;
        EXPECT_EQ(mesh->name(), c.name);
        EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
        // Centred, facing up, the far edge at +z and the UVs over the whole plane.
        const engine::Bounds box = mesh->bounds();
        EXPECT_NEAR(box.center.x, 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(box.center.z, 0.0f, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(box.size().x, plane.size.x) << c.name;
        EXPECT_EQ(mesh->normals().front(), Vector3(0, 1, 0));
        EXPECT_EQ(mesh->GetUVs(0).back(), engine::Vector4(1, 1, 0, 0));
    }
}

TEST_F(Generators, TheTrianglesOfThePlaneFaceUp) {
    auto* object = engine::GameObject::Create("Ground");
    auto& plane = object->AddComponent<PlaneGenerator>();
    plane.size = {4, 4};
    plane.segmentSize = {1, 1};
    const auto mesh = plane.Generate();
    const auto& v = mesh->vertices();
    const auto& t = mesh->GetTriangles(0);
    // The cross product of two edges, taken in index order, points to the side the triangle faces,
    // so its y must be positive.
    for (std::size_t i = 0; i < t.size(); i += 3)
        EXPECT_GT(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).y, 0.0f) << "triangle " << i / 3;
}

TEST_F(Generators, AFlatEdgeKeepsTheBorderStraightWhileInnerVerticesMove) {
    for (bool perlin : {false, true}) {
        // Seeding makes the random offsets the same on each run.
        engine::Random::InitState(7);
        auto* object = engine::GameObject::Create("Ground");
        auto& plane = object->AddComponent<PlaneGenerator>();
        plane.size = {4, 4};
        plane.segmentSize = {1, 1};
        plane.randomizeVertices = true;
        plane.flatEdge = true;
        plane.value = 0.4f;
        plane.usePerlinNoise = perlin;
        plane.perlinNoiseScale = 0.37f;
        plane.perlinNoiseOffset = 0.5f;
        // Generate also gives the mesh to the object's mesh filter, which keeps the vertices alive
        // after the returned pointer is gone.
        const auto& v = plane.Generate()->vertices();
        int moved = 0;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                // Vertices are stored row by row, five to a row, starting at the far left corner:
                // i = 0, j = 0 is (-2, 0, 2).
                const Vector3 p = v[static_cast<std::size_t>(i * 5 + j)];
                const Vector3 grid(j - 2.0f, 0.0f, 2.0f - i);
                // An edge vertex may still slide along its edge, as only the coordinate across it
                // is fixed. The corners meet both conditions and so stay put.
                if (j == 0 || j == 4) {
                    EXPECT_FLOAT_EQ(p.x, grid.x) << "left and right edges stay";
                }
                if (i == 0 || i == 4) {
                    EXPECT_FLOAT_EQ(p.z, grid.z) << "far and near edges stay";
                }
                if (glm::length(p - grid) > 1e-4f) ++moved;
                // Each axis may shift by up to 0.4, so the longest move is the diagonal, about
                // 0.57.
                EXPECT_LE(glm::length(p - grid), 0.4f * std::sqrt(2.0f) + 1e-4f);
            }
        // Of the 25 vertices 16 lie on the border, which leaves nine inner ones that must have
        // moved.
        EXPECT_GE(moved, 9) << (perlin ? "noise" : "random") << " moves the inner vertices";
    }
}

TEST(EvenSphereDistribution, SpiralsFromPoleToPoleWithTheToolkitsTurn) {
    // A count below two leaves no span from pole to pole, and the origin is returned instead of a
    // point on the sphere.
    EXPECT_EQ(EvenSphereDistribution::Calculate(1, 0, 3.0f), Vector3(0.0f));
    EXPECT_EQ(EvenSphereDistribution::Calculate(0, 5, 3.0f), Vector3(0.0f));
    const Vector3 top = EvenSphereDistribution::Calculate(2, 0, 2.0f);
    EXPECT_NEAR(glm::length(top - Vector3(0, 0, 2)), 0.0f, 1e-5f);
    const Vector3 bottom = EvenSphereDistribution::Calculate(2, 1, 2.0f);
    EXPECT_NEAR(bottom.z, -2.0f, 1e-5f);
    // On the equator of three points: the turn is 6.2831855 x 0.618003 radians.
    const Vector3 middle = EvenSphereDistribution::Calculate(3, 1, 1.0f);
    const float theta = 6.2831855f * 0.618003f;
    EXPECT_NEAR(middle.x, std::cos(theta), 1e-6f);
    EXPECT_NEAR(middle.y, std::sin(theta), 1e-6f);
    EXPECT_NEAR(middle.z, 0.0f, 1e-6f);
    // The two fractions differ by 0.000031 of a turn, which shifts x by about 0.00013. That is
    // just enough to clear the bound of 0.0001.
    EXPECT_GT(std::fabs(middle.x - std::cos(6.2831855f * 0.618034f)), 1e-4f) << "not the exact golden fraction";
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(glm::length(EvenSphereDistribution::Calculate(50, i, 4.0f)), 4.0f, 1e-4f);
}

TEST_F(Generators, TheFlameRingCarriesEachQuadsPlaceOnTheRingInUvOne) {
    auto* object = engine::GameObject::Create("Burner");
    object->AddComponent<engine::MeshFilter>();
    auto& fire = object->AddComponent<GasFireGenerator>();
    // Reset comes before the fields are set, so the mesh is built from the values chosen here.
    fire.Reset();
    fire.segments = 4;
    fire.radius = 2.0f;
    fire.size = {0.5f, 2.0f};
    fire.UpdateMesh();
    const auto mesh = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 16);
    // Four quads of two triangles need 4 x 6 = 24 indexes.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 24u);
    const auto& uv1 = mesh->GetUVs(1);
    ASSERT_EQ(uv1.size(), 16u);
    // Four segments are a quarter turn apart, starting at +z and going on to +x, at the radius of
    // 2. All corners of a quad carry the same place, with w = 1.
    const engine::Vector4 places[4] = {{0, 0, 2, 1}, {2, 0, 0, 1}, {0, 0, -2, 1}, {-2, 0, 0, 1}};
    for (int quad = 0; quad < 4; ++quad)
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(glm::length(uv1[quad * 4 + corner] - places[quad]), 0.0f, 1e-5f) << quad;
    // The quads themselves stay at the origin, only scaled.
    EXPECT_EQ(mesh->vertices()[0], Vector3(-0.25f, 2.0f, 0.0f));
    EXPECT_EQ(mesh->GetUVs(0)[1], engine::Vector4(0, 0, 0, 0));
}

TEST_F(Generators, PlanarUvsPlaceWorldXAndZInTheRectangle) {
    auto* object = engine::GameObject::Create("Tile");
    object->transform().SetPosition({10, 0, 20});
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {5, 3, 5}});
    UVRectMapper::Map(object->transform(), mesh, engine::Rect(10, 20, 10, 5));
    EXPECT_EQ(mesh.GetUVs(0)[0], engine::Vector4(0, 0, 0, 0));
    // The vertex (5, 3, 5) is at (15, 3, 25) in the world. Measured from the rectangle's corner, u
    // = (15 - 10) / 10 = 0.5 and v = (25 - 20) / 5 = 1, while the height of 3 plays no part.
    EXPECT_EQ(mesh.GetUVs(0)[1], engine::Vector4(0.5f, 1.0f, 0, 0));
}

}  // namespace
}  // namespace varno::techart
