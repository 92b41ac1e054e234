/*
 * Covers two debug components that read the mesh from the mesh filter on their own object: one
 * draws vertex normals as spikes, the other produces a text label for each vertex. The fixture
 * supplies a single triangle raised by 2, so results in world space differ from the mesh's local
 * positions. Lines and labels are read directly, while the spikes' child object appears and
 * disappears as frames run.
 */
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "techart/debug/MeshNormals.h"
#include "techart/debug/VertexIndexes.h"

#include <gtest/gtest.h>

namespace varno::techart {
namespace {

using engine::Vector3;

class DebugComponents : public ::testing::Test {
protected:
    engine::Engine world;
    engine::GameObject* object = nullptr;

    void SetUp() override {
        world.Get<engine::SceneManager>();
        object = engine::GameObject::Create("Quad");
        object->transform().SetPosition({0, 2, 0});
        auto mesh = std::make_shared<engine::Mesh>("tri");
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh->SetUVs(0, std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}});
        mesh->SetTriangles({0, 2, 1});
        object->AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    }
};

TEST_F(DebugComponents, NormalsAreSpikesFromEachVertexShownByAChild) {
    auto& normals = object->AddComponent<MeshNormals>();
    normals.size = 0.5f;
    const auto lines = normals.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].first, Vector3(1, 2, 0));
    // The spike starts at the vertex in world space, (1, 0, 0) raised by 2, and ends 0.5 further
    // along its normal, which points to -z.
    EXPECT_EQ(lines[1].second, Vector3(1, 2, -0.5f));
    world.Tick();  // shown from the first frame
    engine::GameObject* spikes = object->FindChild("Normals");
    ASSERT_TRUE(spikes);
    // Each of the three spikes is built from eight vertices of its own.
    EXPECT_EQ(spikes->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 3 * 8);
    normals.show = false;
    // Clearing the flag is followed by a refresh and one more frame before the child is expected
    // to be gone.
    normals.Refresh();
    world.Tick();
    EXPECT_FALSE(object->FindChild("Normals"));
}

TEST_F(DebugComponents, VertexLabelsShowIndexesOrUvsAndHighlightTheChosen) {
    auto& labels = object->AddComponent<VertexIndexes>();
    labels.HighlightIndexes = {2};
    auto all = labels.Labels();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text, "0");
    EXPECT_EQ(all[2].position, Vector3(0, 3, 0));
    EXPECT_EQ(all[2].color, labels.HighlightColor);
    EXPECT_EQ(all[1].color, labels.LabelColor);

    labels.Info = VertexInfo::UV;
    labels.HighlightMode = SelectMode::Range;
    // In range mode the two entries are the ends of a span, both included. They may be given high
    // to low: 1 and 0 cover vertices 0 and 1 but not 2.
    labels.HighlightIndexes = {1, 0};
    all = labels.Labels();
    EXPECT_EQ(all[1].text, "(1.00, 0.00)");
    EXPECT_TRUE(labels.IsHighlighted(0));
    EXPECT_TRUE(labels.IsHighlighted(1));
    EXPECT_FALSE(labels.IsHighlighted(2));
    labels.Info = VertexInfo::UV2;  // a channel the mesh does not have
    EXPECT_EQ(labels.Labels()[0].text, "-");
    labels.Show = false;
    EXPECT_TRUE(labels.Labels().empty());
}

}  // namespace
}  // namespace varno::techart
