/*
 * Checks mesh geometry and the components that show it. The built-in shapes are tested for size,
 * unit normals and winding, and a hand-made triangle for the index rules a mesh enforces. The
 * renderer tests then cover bounds carried into world space and the path from a mesh name through
 * MeshLibrary to a MeshFilter, which can also make a private copy. One convention runs through the
 * file: the cross product of a triangle's first two edges points out of its visible side.
 */
#include "RenderTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/PrimitiveMeshes.h"

namespace render_test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
    // Decides how the outward direction is found: from the triangle's own position when true, from
    // `facing` when false.
    bool closed;       // faces point away from the centre
    Vector3 facing{};  // open shapes: the direction every face points to
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasItsSizeAndEveryFaceWoundToShowItsOutside) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<Mesh> mesh = PrimitiveMesh(c.type);
    EXPECT_EQ(mesh->name(), ToString(c.type));
    ExpectNear(mesh->bounds().center, Vector3(0.0f));
    ExpectNear(mesh->bounds().size(), c.size);
    // The normals and the first UV set must have one entry per vertex.
    ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->GetUVs(0).size(), mesh->vertices().size());
    for (const Vector3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

    const std::vector<int>& tris = mesh->GetTriangles();
    ASSERT_FALSE(tris.empty());
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vector3& a = mesh->vertices()[tris[i]];
        const Vector3& b = mesh->vertices()[tris[i + 1]];
        const Vector3& d = mesh->vertices()[tris[i + 2]];
        Vector3 face = glm::cross(b - a, d - a);  // the engine's front-face normal
        // Closed shapes are centred on the origin, so the average of a triangle's corners is also
        // a vector from the centre towards that face. A plane or quad lies flat through the
        // origin, where that vector would be perpendicular to the normal and the dot product zero,
        // hence the fixed direction.
        Vector3 outward = c.closed ? (a + b + d) / 3.0f : c.facing;
        // Strictly greater than zero also rejects a triangle without area, whose cross product is
        // the zero vector.
        ASSERT_GT(glm::dot(face, outward), 0.0f) << ToString(c.type) << " triangle " << i / 3;
    }
    EXPECT_EQ(TryParsePrimitiveType(ToString(c.type)), c.type);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, true},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, false, {0, 1, 0}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, false, {0, 0, -1}}),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

TEST(MeshTest, RefusesTrianglesItsVerticesCannotCarry) {
    Mesh mesh("tri");
    // The mesh has no vertices yet, so even index 0 is out of range.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 2}), std::out_of_range);
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    // Filling sub-mesh 1 directly also brings sub-mesh 0 into being, so the count is 2 and index 2
    // is the first invalid one.
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(mesh.subMeshCount(), 2);
    // A single vertex would leave indices 1 and 2 pointing at nothing, so the shorter list is
    // refused.
    EXPECT_THROW(mesh.SetVertices({{0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(mesh.GetTriangles(2), std::out_of_range);

    // Clockwise as seen from -Z: the face looks towards -Z.
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) ExpectNear(n, {0, 0, -1});
    ExpectNear(mesh.bounds().max(), {1, 1, 0});
}

using MeshRendererTest = RenderFixture;

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform().SetPosition({1, 2, 3});
    cube->transform().SetRotation(EulerDegrees(0, 45, 0));
    cube->transform().SetLocalScale({2, 2, 2});
    Bounds world = cube->GetComponent<MeshRenderer>()->bounds();
    ExpectNear(world.center, {1, 2, 3});
    // Scaling gives half extents of 1. Turned by 45 degrees about Y, the box reaches cos 45 + sin
    // 45 = sqrt(2) along X and Z, while Y stays 1.
    ExpectNear(world.extents, {std::sqrt(2.0f), 1.0f, std::sqrt(2.0f)});

    GameObject* bare = GameObject::Create("bare");
    bare->transform().SetPosition({4, 0, 0});
    Bounds none = bare->AddComponent<MeshRenderer>().bounds();  // no filter: a point where it stands
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.center, Vector3(4, 0, 0));
}

TEST_F(MeshRendererTest, ANamedMeshComesFromTheLibraryAndAnOwnCopyLeavesTheSharedMeshAlone) {
    LogCapture log;
    GameObject* go = GameObject::Create("piece");
    MeshFilter& filter = go->AddComponent<MeshFilter>();
    filter.SetMeshName("Sprinkle");
    EXPECT_EQ(filter.sharedMesh(), nullptr);
    EXPECT_EQ(filter.sharedMesh(), nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);  // said once

    // A copy, so the library entry is a different object from the built-in capsule.
    auto sprinkle = std::make_shared<Mesh>(*PrimitiveMesh(PrimitiveType::Capsule));
    engine.Get<MeshLibrary>().Register("Sprinkle", sprinkle);
    // The earlier misses were not remembered: the filter finds the name once it is registered.
    EXPECT_EQ(filter.sharedMesh(), sprinkle);

    std::shared_ptr<Mesh> own = filter.mesh();
    EXPECT_NE(own, sprinkle);
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.source(), MeshSource::Custom);
    // Keeps the vertex count, because the copied triangles still refer to those indices.
    own->SetVertices(std::vector<Vector3>(own->vertices().size(), Vector3(9.0f)));
    EXPECT_NE(sprinkle->vertices().front(), Vector3(9.0f));
}

}  // namespace
}  // namespace render_test
