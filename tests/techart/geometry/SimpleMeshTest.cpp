/*
 * Checks how SimpleMesh gathers a mesh out of pieces and hands it to an engine mesh. A piece's
 * triangles go in before its vertices, because the indices are shifted by the vertex count at the
 * time of the call. ToMesh copies the gathered data into a given mesh or a new one, while on an
 * expiring object it gives the data up and leaves the builder empty.
 */
#include "techart/geometry/SimpleMesh.h"

#include <gtest/gtest.h>

namespace varno::techart {
namespace {

using engine::Vector3;
using engine::Vector4;

TEST(SimpleMesh, TrianglesAddedBeforeTheirVerticesPointAtThem) {
    SimpleMesh mesh("pieces");
    const Vector3 quad[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const int tri[3] = {0, 1, 2};
    mesh.AddTris(tri);
    mesh.AddVertices(quad);
    mesh.AddTris(tri);
    mesh.AddVertices(quad);
    // With true the indices are taken as they stand. Six vertices are in by now, so a shifted call
    // would have given 6, 7, 8, just as the second one gave 3, 4, 5.
    mesh.AddTris(tri, true);
    EXPECT_EQ(mesh.Tris(), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2}));
    EXPECT_EQ(mesh.VCount(), 6);
}

TEST(SimpleMesh, UvsGoToTheirChannelAndTheMeshGetsEverything) {
    SimpleMesh mesh("uvs");
    const Vector3 v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const Vector3 n[3] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const int tri[3] = {0, 1, 2};
    const Vector4 uv[3] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    mesh.AddTris(tri);
    mesh.AddVertices(v);
    mesh.AddNormals(n);
    mesh.AddUV(uv, 2);  // no channel yet: channels 0 and 1 come before it, empty
    mesh.AddUV(uv, 0);
    EXPECT_EQ(mesh.UVChannelCount(), 3);
    EXPECT_EQ(mesh.GetUV(2).size(), 3u);
    EXPECT_TRUE(mesh.GetUV(1).empty());
    EXPECT_THROW(mesh.GetUV(3), std::out_of_range);

    auto target = std::make_shared<engine::Mesh>("old");
    target->SetVertices({{9, 9, 9}});
    target->SetColors({{1, 0, 0, 1}});
    const auto made = mesh.ToMesh(target);
    EXPECT_EQ(made, target) << "the given mesh is filled";
    EXPECT_EQ(made->name(), "uvs");
    EXPECT_EQ(made->vertexCount(), 3);
    EXPECT_TRUE(made->colors().empty()) << "cleared first; no colours were added";
    EXPECT_EQ(made->GetUVs(2)[1], uv[1]);
    EXPECT_EQ(made->normals().size(), 3u);
}

TEST(SimpleMesh, AMeshMadeFromAnExpiringSimpleMeshTakesEverythingAndLeavesItEmpty) {
    SimpleMesh mesh("taken");
    const Vector3 v[3] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const int tri[3] = {0, 1, 2};
    const Vector4 uv[3] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (int piece = 0; piece < 200; ++piece) {  // many pieces, one by one
        mesh.AddTris(tri);
        mesh.AddVertices(v);
        mesh.AddUV(uv, 1);
    }
    // The copy has to come first: it leaves the data in place, and the next line empties it.
    const auto copied = mesh.ToMesh();
    const auto taken = std::move(mesh).ToMesh();
    EXPECT_EQ(taken->name(), "taken");
    EXPECT_EQ(taken->vertices(), copied->vertices());
    EXPECT_EQ(taken->GetTriangles(0), copied->GetTriangles(0));
    // Piece 199 follows 199 pieces of 3 vertices, so its last index is 597 + 2 = 599.
    EXPECT_EQ(taken->GetTriangles(0)[3 * 199 + 2], 3 * 199 + 2);
    EXPECT_EQ(taken->GetUVs(1), copied->GetUVs(1));
    EXPECT_EQ(mesh.VCount(), 0);
    EXPECT_TRUE(mesh.Tris().empty());
    EXPECT_EQ(mesh.Name(), "taken");
}

}  // namespace
}  // namespace varno::techart
