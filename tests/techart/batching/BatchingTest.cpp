/*
 * Checks that the pieces under an area are merged into one mesh per grid cell and material, split
 * further when a patch would hold too many vertices. The fixture builds the area with its
 * AreaBatcher; a test places pieces under it, calls Batch() and compares the patches, the report
 * and the pieces' active state with numbers worked out by hand. Pieces are hidden while they are
 * merged and shown again by Dispose(). Two tests take other ways in: one drives
 * PatchMaterialBatcher directly, the other hands over meshes that have no objects.
 */
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "techart/batching/AreaBatcher.h"
#include "techart/batching/MeshBatcher.h"
#include "techart/batching/PatchMaterialBatcher.h"

#include <gtest/gtest.h>

namespace varno::techart {
namespace {

using engine::Vector3;

// Makes a mesh whose size is all that matters: every vertex lies at the origin, so a piece using
// it occupies just its own position. The single triangle uses indices 0 to 2, so `vertices` must
// be at least 3.
std::shared_ptr<engine::Mesh> MeshOf(int vertices) {
    auto mesh = std::make_shared<engine::Mesh>("many");
    mesh->SetVertices(std::vector<Vector3>(static_cast<std::size_t>(vertices), Vector3(0.0f)));
    mesh->SetNormals(std::vector<Vector3>(static_cast<std::size_t>(vertices), Vector3(0, 1, 0)));
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class Batching : public ::testing::Test {
protected:
    // Declared first, so it is destroyed after the materials below. The raw pointers that follow
    // point at objects made in this world and must not be used beyond it.
    engine::Engine world;
    engine::GameObject* area = nullptr;
    AreaBatcher* batcher = nullptr;
    std::shared_ptr<engine::Material> cream = std::make_shared<engine::Material>("Cream");
    std::shared_ptr<engine::Material> mint = std::make_shared<engine::Material>("Mint");

    void SetUp() override {
        world.Get<engine::SceneManager>();
        area = engine::GameObject::Create("Area");
        batcher = &area->AddComponent<AreaBatcher>();
        batcher->boundingBox = {10, 4, 10};
        batcher->segmentCounts = {2, 1, 1};
        // Comes after the box and the segment counts are set, so that it sees both.
        batcher->OnValidate();
    }

    // `at` is a world position, whatever the area's own position or turn, because SetPosition runs
    // after the piece is parented. Tests that need a place relative to the area set the local
    // position afterwards.
    engine::GameObject* Piece(const Vector3& at, std::shared_ptr<engine::Material> material,
                              std::shared_ptr<engine::Mesh> mesh = engine::PrimitiveMesh(engine::PrimitiveType::Cube)) {
        auto* go = engine::GameObject::Create("Piece", &area->transform());
        go->transform().SetPosition(at);
        go->AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
        go->AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
        return go;
    }
};

// A width of 10 in two segments gives cells 5 wide, so the centres lie at -5 + 2.5 = -2.5 and 0 +
// 2.5 = 2.5. The other two axes have one segment each and keep their full 4 and 10.
TEST_F(Batching, TwoCellsAcrossATenWideBoxAreCentredAtMinusAndPlusTwoAndAHalf) {
    auto cells = batcher->CellBounds();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].center, Vector3(-2.5f, 0, 0));
    EXPECT_EQ(cells[1].center, Vector3(2.5f, 0, 0));
    EXPECT_EQ(cells[0].size(), Vector3(5, 4, 10));
    // The box goes with its root.
    area->transform().SetPosition({100, 0, 0});
    EXPECT_EQ(batcher->CellBounds()[1].center, Vector3(102.5f, 0, 0));
}

// Both pieces stand in the left cell and share a material, so only their size can part them: 40000
// + 30000 = 70000 vertices are more than one patch takes. The last number in the patch name tells
// such patches apart.
TEST_F(Batching, APieceOfFortyThousandAndOneOfThirtyThousandGoIntoTwoPatches) {
    Piece({-1, 0, 0}, cream, MeshOf(40000));
    Piece({-2, 0, 0}, cream, MeshOf(30000));
    batcher->Batch();
    ASSERT_EQ(batcher->Patches().size(), 2u);
    EXPECT_EQ(batcher->Patches()[0]->name(), "patch-0-Cream-0");
    EXPECT_EQ(batcher->Patches()[1]->name(), "patch-0-Cream-1");
    EXPECT_EQ(batcher->Patches()[0]->sharedMesh()->vertexCount(), 40000);
    EXPECT_EQ(batcher->Patches()[1]->sharedMesh()->vertexCount(), 30000);
}

TEST_F(Batching, EachCellCombinesItsPiecesPerMaterialAndDisposeBringsThemBack) {
    auto* a = Piece({-3, 0, 1}, cream);
    auto* b = Piece({-1, 0, -2}, mint);
    auto* c = Piece({-4, 0, 0}, cream);
    auto* d = Piece({3, 0, 0}, mint);
    auto* border = Piece({0, 0, 0}, mint);  // on the line between the cells: counted once
    // The box reaches 5 to either side of the area, so x = 20 is well beyond it.
    auto* outside = Piece({20, 0, 0}, cream);
    batcher->Batch();
    const BatchReport report = batcher->Report();
    EXPECT_EQ(report.cells, 2);
    EXPECT_EQ(report.pieces, 5);
    EXPECT_EQ(report.patches, 3) << "cell 0: cream and mint; cell 1: mint";
    // Combining joins no vertices, so the total is exactly that of five cubes.
    EXPECT_EQ(report.vertices, 5 * engine::PrimitiveMesh(engine::PrimitiveType::Cube)->vertexCount());
    for (auto* piece : {a, b, c, d, border}) EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(outside->activeSelf()) << "outside the box";
    EXPECT_EQ(batcher->Cells()[0].MaterialCount(), 2);
    // The two are `d` and `border`: a piece at x = 0 falls to the right-hand cell.
    EXPECT_EQ(batcher->Cells()[1].PieceCount(), 2);
    // The combined vertices sit where the pieces were, in world space.
    const auto& patch = batcher->Patches()[0];
    const auto mesh = patch->sharedMesh();
    engine::Bounds placed = mesh->bounds().Transformed(patch->transform().localToWorldMatrix());
    // The first patch holds the cream cubes at x = -3 and x = -4. Each reaches half a unit to
    // either side, so together they span -4 - 0.5 = -4.5 to -3 + 0.5 = -2.5.
    EXPECT_NEAR(placed.min().x, -4.5f, 1e-4f);
    EXPECT_NEAR(placed.max().x, -2.5f, 1e-4f);

    batcher->Dispose();
    // Gives any destruction put off to the end of the frame its chance to happen before the
    // children are counted.
    world.Tick();
    EXPECT_FALSE(batcher->Batched());
    for (auto* piece : {a, b, c, d, border}) EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(batcher->patchesRoot->childCount(), 0);
    // Batching again gives the same.
    batcher->Batch();
    EXPECT_EQ(batcher->Report().patches, 3);
}

// The quarter turn makes the patch's space differ from world space, so data written in the wrong
// one shows up.
TEST_F(Batching, PivotsColoursAndNormalsOfTurnedPatches) {
    area->transform().SetRotation(engine::EulerDegrees(0, 90, 0));
    auto* piece = Piece({1, 0, 1}, cream, engine::PrimitiveMesh(engine::PrimitiveType::Quad));
    batcher->settings.Colors = true;
    batcher->settings.Pivots.Write = true;
    // Must be the same channel that GetUVs reads below.
    batcher->settings.Pivots.UVIndex = 3;
    batcher->Batch();
    ASSERT_EQ(batcher->Patches().size(), 1u);
    const engine::MeshFilter& patch = *batcher->Patches()[0];
    const auto mesh = patch.sharedMesh();
    const auto& pivots = mesh->GetUVs(3);
    ASSERT_EQ(pivots.size(), static_cast<std::size_t>(mesh->vertexCount()));
    // Pivots are stored in the patch's own space. One stored in world space as (1, 0, 1) would be
    // turned a second time here and land 2 units from the piece.
    const Vector3 pivot = patch.transform().TransformPoint(Vector3(pivots[0]));
    EXPECT_NEAR(glm::distance(pivot, piece->transform().position()), 0.0f, 1e-4f);
    EXPECT_EQ(mesh->colors().size(), pivots.size()) << "white for a piece without colours";
    // The quad faces -z; in world space its normal must still do so after the patch's turn.
    const Vector3 normal = patch.transform().TransformDirection(mesh->normals()[0]);
    EXPECT_NEAR(glm::distance(normal, piece->transform().TransformDirection({0, 0, -1})), 0.0f, 1e-4f);
}

// One vertex over the limit is enough to be passed over. Such a piece stays visible and is not
// counted in the report, while its neighbour in the same cell and material is still combined.
TEST_F(Batching, APieceTooBigForAnyPatchStaysAsItIs) {
    auto* huge = Piece({-1, 0, 0}, cream, MeshOf(MeshBatcher::kMaxVertices + 1));
    auto* small = Piece({-2, 0, 0}, cream);
    batcher->Batch();
    EXPECT_TRUE(huge->activeSelf());
    EXPECT_FALSE(small->activeSelf());
    EXPECT_EQ(batcher->Report().pieces, 1);
}

TEST_F(Batching, ASecondBatchOfOneMaterialLeavesTheFirstOnesCombinedMeshesAsTheyWere) {
    // The combined arrays are handed to their meshes, not kept: a later batch must not
    // write the earlier patches again from what is left.
    PatchMaterialBatcher patches(&area->transform(), cream);
    // The sizes differ, so a patch overwritten by the other's data would show in its vertex count.
    // Their 500 vertices would fit in one patch; it is the separate Batch calls that give two.
    engine::GameObject* first = Piece({-1, 0, 0}, cream, MeshOf(300));
    engine::GameObject* second = Piece({1, 0, 0}, cream, MeshOf(200));
    patches.Batch(batcher->settings, {MeshFilterData{first->GetComponent<engine::MeshFilter>(), 0}}, {}, "a");
    patches.Batch(batcher->settings, {MeshFilterData{second->GetComponent<engine::MeshFilter>(), 0}}, {}, "b");
    ASSERT_EQ(patches.Filters().size(), 2u);
    EXPECT_EQ(patches.Filters()[0]->sharedMesh()->vertexCount(), 300);
    EXPECT_EQ(patches.Filters()[1]->sharedMesh()->vertexCount(), 200);
}

TEST_F(Batching, PlacedMeshesCombineExactlyAsObjectsStandingThereWouldAndAreNotBroughtBack) {
    // The same three shapes, once as objects and once only placed, in a turned area.
    area->transform().SetPosition({0, 1, 0});
    area->transform().SetRotation(engine::EulerDegrees(0, 30, 0));
    const auto sphere = engine::PrimitiveMesh(engine::PrimitiveType::Sphere);
    // `position` is relative to the area and `turn` is in degrees about the y axis.
    struct At { Vector3 position; float turn; std::shared_ptr<engine::Material> material; };
    const std::vector<At> shapes{{{-3, 0, 1}, 40, cream}, {{-1, 0, -2}, 0, mint}, {{2, 0, 0}, 75, cream}};
    std::vector<engine::GameObject*> objects;
    for (const At& at : shapes) {
        auto* piece = Piece({}, at.material, sphere);
        // Local values replace the world position Piece() set, so the shapes keep their cells
        // although the area is turned: the first two stand in the left cell, the third in the
        // right.
        piece->transform().SetLocalPosition(at.position);
        piece->transform().SetLocalEulerAngles({0, at.turn, 0});
        objects.push_back(piece);
    }
    batcher->Batch();
    // Holding the meshes themselves keeps them alive for the comparison after the second batch has
    // replaced the patches.
    std::vector<std::shared_ptr<engine::Mesh>> fromObjects;
    for (const auto& patch : batcher->Patches()) fromObjects.push_back(patch->sharedMesh());
    const BatchReport objectReport = batcher->Report();

    std::vector<PlacedMesh> placed;
    for (engine::GameObject* object : objects) {
        const engine::Transform& t = object->transform();
        // The matrix, rotation and material must be read before the object is destroyed, since `t`
        // refers into it. With the objects gone, the last Batch() of this test has no pieces to
        // find.
        placed.push_back({sphere, object->GetComponent<engine::MeshRenderer>()->sharedMaterial(), t.localToWorldMatrix(),
                          t.rotation()});
        engine::DestroyImmediate(object);
    }
    // A placed mesh with no material is reported and left out, and one with no mesh is no piece.
    placed.push_back({sphere, nullptr, glm::translate(engine::Matrix4(1.0f), Vector3(-1, 1, 0)), {}});
    placed.push_back({nullptr, mint, engine::Matrix4(1.0f), {}});
    batcher->Batch(placed);

    const BatchReport report = batcher->Report();
    EXPECT_EQ(report.pieces, objectReport.pieces);
    EXPECT_EQ(report.patches, objectReport.patches);
    EXPECT_EQ(report.cellsWithPieces, 2);
    // Asserted, because the loop below indexes both lists by the same number.
    ASSERT_EQ(batcher->Patches().size(), fromObjects.size());
    for (std::size_t i = 0; i < fromObjects.size(); ++i) {
        const auto mesh = batcher->Patches()[i]->sharedMesh();
        EXPECT_EQ(mesh->name(), fromObjects[i]->name());
        // Compared without a tolerance: objects and placed meshes must go through the same
        // arithmetic in the same order, or rounding alone would fail this.
        EXPECT_EQ(mesh->vertices(), fromObjects[i]->vertices()) << mesh->name();
        EXPECT_EQ(mesh->normals(), fromObjects[i]->normals()) << mesh->name();
        EXPECT_EQ(mesh->GetTriangles(0), fromObjects[i]->GetTriangles(0)) << mesh->name();
        EXPECT_EQ(mesh->GetUVs(0), fromObjects[i]->GetUVs(0)) << mesh->name();
    }

    // Only what was handed over is combined: batching again has nothing to combine.
    batcher->Batch();
    EXPECT_EQ(batcher->Report().pieces, 0);
    EXPECT_FALSE(batcher->Batched());
}

}  // namespace
}  // namespace varno::techart
