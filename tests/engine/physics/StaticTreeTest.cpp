// Colliders that stand still sit in a bounding-volume tree and keep their contacts without
// being tested again: the tree must find every box a query meets however it was built, and
// every change of a standing pair's rules must still end or start its contact.
#include "PhysicsTestSupport.h"

#include "engine/physics/detail/AabbTree.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace physics_test {
namespace {

using varno::engine::Aabb;
using varno::engine::detail::AabbTree;

Aabb RandomBox(std::mt19937& rng, float spread) {
    std::uniform_real_distribution<float> at(-spread, spread);
    std::uniform_real_distribution<float> size(0.05f, 3.0f);
    Vector3 c(at(rng), at(rng) * 0.1f, at(rng));
    Vector3 e(size(rng), size(rng), size(rng));
    return Aabb::FromCenterExtents(c, e);
}

// Against a plain list, over inserts, moves (small ones stay in their leaf) and removals.
TEST(AabbTreeTest, FindsEveryBoxAQueryMeetsAndNoneRemoved) {
    std::mt19937 rng(7);
    AabbTree tree;
    std::map<int, std::pair<int, Aabb>> live;  // value -> leaf, bounds
    int nextValue = 0;
    for (int round = 0; round < 3000; ++round) {
        int action = static_cast<int>(rng() % 10);
        if (action < 5 || live.size() < 8) {
            Aabb box = RandomBox(rng, 200.0f);
            live[nextValue] = {tree.Insert(box, nextValue), box};
            ++nextValue;
        } else if (action < 8) {
            auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
            Vector3 shift = (action == 5 ? 0.01f : 5.0f) * Vector3(1, 0, -1);
            it->second.second = it->second.second.Translated(shift);
            tree.Update(it->second.first, it->second.second);
        } else {
            auto it = std::next(live.begin(), static_cast<long>(rng() % live.size()));
            tree.Remove(it->second.first);
            live.erase(it);
        }
        if (round % 100 != 0) continue;
        Aabb query = RandomBox(rng, 200.0f).Expanded(10.0f);
        std::set<int> found;
        tree.Query(query, [&](int value) { EXPECT_TRUE(found.insert(value).second) << "reported twice"; });
        for (int value : found) EXPECT_TRUE(live.count(value)) << "removed value " << value << " reported";
        for (const auto& [value, entry] : live) {
            if (!entry.second.Intersects(query)) continue;
            EXPECT_TRUE(found.count(value)) << "missed value " << value;
        }
    }
    EXPECT_EQ(tree.leafCount(), static_cast<int>(live.size()));
}

TEST(AabbTreeTest, StaysShallowWhenBoxesComeInTrackOrder) {
    // A level lays its platforms one after another along the track.
    AabbTree tree;
    for (int i = 0; i < 4096; ++i) tree.Insert(Aabb::FromCenterExtents(Vector3(0, 0, 2.0f * i), Vector3(1)), i);
    EXPECT_LE(tree.height(), 2 * 12 + 2);
}

TEST(AabbTreeTest, ASmallMoveKeepsTheLeaf) {
    AabbTree tree;
    Aabb box = Aabb::FromCenterExtents(Vector3(0), Vector3(1));
    int leaf = tree.Insert(box, 1);
    EXPECT_FALSE(tree.Update(leaf, box.Translated(Vector3(AabbTree::kMargin * 0.5f, 0, 0))));
    EXPECT_TRUE(tree.Update(leaf, box.Translated(Vector3(AabbTree::kMargin * 2.0f, 0, 0))));
}

TEST(AabbTreeTest, AMovedLeafReachesAheadAlongItsMoveOnlyAndNotFarForAJump) {
    AabbTree tree;
    const Aabb box = Aabb::FromCenterExtents(Vector3(0), Vector3(1));
    int leaf = tree.Insert(box, 1);
    const Vector3 move(0, 0, 0.3f);
    ASSERT_TRUE(tree.Update(leaf, box.Translated(move), move));
    // The next few moves the same way stay in the leaf; a move back past the margin does not.
    EXPECT_FALSE(tree.Update(leaf, box.Translated(move * 3.0f), move));
    EXPECT_TRUE(tree.Update(leaf, box.Translated(-move), -move));
    // A jump reaches no further than kMaxReach ahead: a query just past it misses the leaf.
    const Vector3 jump(0, 0, 100.0f);
    ASSERT_TRUE(tree.Update(leaf, box.Translated(jump), jump));
    int hits = 0;
    const float past = 100.0f + 1.0f + AabbTree::kMargin + AabbTree::kMaxReach + 0.5f;
    tree.Query(Aabb::FromCenterExtents(Vector3(0, 0, past), Vector3(0.1f)), [&](int) { ++hits; });
    EXPECT_EQ(hits, 0);
    tree.Query(Aabb::FromCenterExtents(Vector3(0, 0, 100.0f), Vector3(0.1f)), [&](int) { ++hits; });
    EXPECT_EQ(hits, 1);
}

// Two standing colliders in contact, then one rule of the pair changes without either moving.
class StandingPairTest : public PhysicsFixture {
protected:
    GameObject* zone = nullptr;
    GameObject* block = nullptr;
    void SetUp() override {
        zone = Box("zone", {0, 0, 0}, Vector3(2), true);
        block = Box("block", {0.5f, 0, 0}, Vector3(1));
        Record(zone);
        Steps(3);
        ASSERT_EQ(journal.lines, (Lines{"zone enter block"}));
        journal.lines.clear();
    }
};

TEST_F(StandingPairTest, EachRuleChangeEndsTheContactAndUndoingItRestoresIt) {
    struct Change {
        const char* name;
        std::function<void(bool apply)> set;
    };
    auto& world = engine.Get<PhysicsWorld>();
    std::vector<Change> changes{
        {"layer ignored", [&](bool on) { block->SetLayer(on ? 4 : 0); }},
        {"matrix", [&](bool on) { world.IgnoreLayerCollision(0, 0, on); }},
        {"no trigger left", [&](bool on) { zone->GetComponent<Collider>()->SetIsTrigger(!on); }},
        {"destroyed", [&](bool on) {
             if (on) {
                 Destroy(block);
             } else {
                 block = Box("block", {0.5f, 0, 0}, Vector3(1));
             }
         }},
    };
    world.IgnoreLayerCollision(0, 4);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.set(true);
        Steps(2);
        EXPECT_EQ(journal.lines, (Lines{"zone exit block"}));
        journal.lines.clear();
        change.set(false);
        Steps(2);
        EXPECT_EQ(journal.lines, (Lines{"zone enter block"}));
        journal.lines.clear();
    }
}

TEST_F(StandingPairTest, ANeighbourMovingLeavesTheStandingContactAlone) {
    // Beside the block, through the zone.
    GameObject* mover = Sphere("mover", {10, 0, 0.8f}, 0.15f);
    mover->AddComponent<Rigidbody>().SetUseGravity(false);
    mover->GetComponent<Rigidbody>()->SetVelocity({-20, 0, 0});
    Steps(60);  // through the zone and out the other side
    EXPECT_EQ(journal.lines, (Lines{"zone enter mover", "zone exit mover"}));
    EXPECT_EQ(engine.Get<PhysicsWorld>().triggerContactCount(), 1u);
}

}  // namespace
}  // namespace physics_test
