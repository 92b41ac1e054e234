/*
 * Builds decoration along stretches of track and checks the result through the batched patches
 * that are drawn. The tests cover how well pieces are merged, whether the track stays clear,
 * whether a layout depends only on its inputs, and when old objects and meshes are released.
 * Destroyed objects go at the end of a frame, so some checks need a tick first, while the mesh
 * release check deliberately runs before one.
 */
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/scenery/Scenery.h"
#include "tests/game/support/GameplayTestWorld.h"

#include <gtest/gtest.h>

namespace zaffle::test {
namespace {

class SceneryTest : public ::testing::Test {
protected:
    GameplayTestWorld world;

    Scenery& Make() { return engine::GameObject::Create("Scenery")->AddComponent<Scenery>(); }

    // Where every drawn decoration mesh is, as a fingerprint of the layout.
    static std::vector<engine::Vector3> Layout(const Scenery& scenery) {
        // Needs a built scenery, since the batcher is dereferenced. The centres are listed in
        // patch order, so equal layouts must match in order as well as in position.
        std::vector<engine::Vector3> at;
        for (const auto& patch : scenery.Batcher()->Patches()) at.push_back(patch->sharedMesh()->bounds().center);
        return at;
    }
};

TEST_F(SceneryTest, TheDecorationAlongTheTrackIsBatchedIntoAFewMeshesPerStretch) {
    Scenery& scenery = Make();
    scenery.Build(0.0f, 60.0f, "meadow_run/10");
    ASSERT_NE(scenery.Batcher(), nullptr);
    const auto report = scenery.Report();
    EXPECT_GT(report.pieces, 60) << report.ToString();
    // Each patch must stand for more than two pieces on average: 61 pieces allow 30 patches at
    // most.
    EXPECT_LT(report.patches * 2, report.pieces) << "batched: far fewer draws than pieces";
    EXPECT_GE(report.cellsWithPieces, 3) << "cut along the track, so stretches out of view are culled";
    // What is drawn: the meadow and the patches; the pieces themselves are switched off.
    int drawn = 0;
    for (engine::MeshRenderer* r : engine::RenderSystem::Of(scenery).MeshRenderers()) drawn += r->isActiveAndEnabled();
    EXPECT_LE(drawn, report.patches + 1);
    // The track itself stays clear.
    for (const auto& patch : scenery.Batcher()->Patches()) {
        const auto& v = patch->sharedMesh()->vertices();
        // Every 17th vertex is sampled to keep the check short. Vertices are taken to world space
        // first, and the absolute x covers both sides of the track.
        for (std::size_t i = 0; i < v.size(); i += 17)
            EXPECT_GT(std::abs(patch->transform().TransformPoint(v[i]).x), 2.2f) << patch->name();
    }
}

TEST_F(SceneryTest, ALevelLooksTheSameEachTimeAndTheRunsRandomSequenceIsLeftAlone) {
    engine::Random::InitState(5);
    const auto before = engine::Random::GetState();
    Scenery& first = Make();
    first.Build(0.0f, 40.0f, "valley_run/6");
    EXPECT_EQ(engine::Random::GetState(), before);
    Scenery& second = Make();
    second.Build(0.0f, 40.0f, "valley_run/6");
    // All three builds span the same 40 units, so the level name alone accounts for the layout
    // that differs.
    EXPECT_EQ(Layout(first), Layout(second));
    Scenery& other = Make();
    other.Build(0.0f, 40.0f, "orchard_run/6");
    EXPECT_NE(Layout(first), Layout(other));
    EXPECT_EQ(Scenery::Current(), &other);
}

TEST_F(SceneryTest, BuildingAgainReplacesTheFirst) {
    Scenery& scenery = Make();
    scenery.Build(0.0f, 40.0f, "a");
    scenery.Build(0.0f, 80.0f, "a");
    // The first build's objects leave only at the end of the frame, so the children are counted
    // after a tick.
    world.engine.Tick();
    EXPECT_EQ(scenery.gameObject().transform().childCount(), 1);
    scenery.Clear();
    world.engine.Tick();
    EXPECT_EQ(scenery.gameObject().transform().childCount(), 0);
    EXPECT_EQ(scenery.Report().patches, 0);
}

TEST_F(SceneryTest, ALevelBeingReplacedLetsGoOfItsSceneryBeforeTheNextIsBuilt) {
    Scenery& staying = Make();
    staying.Build(0.0f, 40.0f, "valley_run/6");
    Scenery& leaving = Make();
    leaving.Build(0.0f, 80.0f, "meadow_run/10");
    std::vector<std::weak_ptr<engine::Mesh>> meshes;
    // Weak pointers let the test watch the meshes without keeping them alive.
    for (const auto& patch : leaving.Batcher()->Patches()) meshes.push_back(patch->sharedMesh());
    // With no meshes the loop below would pass without checking anything.
    ASSERT_FALSE(meshes.empty());

    // As a level change does: the old level is destroyed (at the end of the frame) and
    // the new one built at once.
    engine::Destroy(&leaving.gameObject());
    Scenery& next = Make();
    next.Build(0.0f, 60.0f, "orchard_run/8");
    // No tick has run since Destroy, so the old meshes must have been freed by the time the new
    // build returned, not at the end of the frame.
    for (const auto& mesh : meshes) EXPECT_TRUE(mesh.expired());
    EXPECT_FALSE(staying.Batcher()->Patches().front()->sharedMesh() == nullptr) << "one not leaving keeps its own";
    world.engine.Tick();
    // The old scenery is really destroyed in this tick, and its going must not clear or replace
    // the current one.
    EXPECT_EQ(Scenery::Current(), &next);
}

}  // namespace
}  // namespace zaffle::test
