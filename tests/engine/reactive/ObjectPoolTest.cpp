/*
 * Checks how a pool hands out idle items, makes new ones when it has none, and discards those it
 * may not keep. The fixture's hooks mark a coin on rent and return, count creations and collect
 * discards, so each step of an item's life leaves a trace to compare.
 */
#include "engine/reactive/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace varno::engine;

namespace {
struct Coin {
    bool active = false;
    int uses = 0;
};
using CoinPtr = std::shared_ptr<Coin>;

struct PoolFixture : ::testing::Test {
    int created = 0;
    // Holds shared pointers, so a discarded coin stays alive and can still be inspected.
    std::vector<CoinPtr> discarded;
    // The three callables are, in order, the factory, the rent hook and the return hook.
    ObjectPool<CoinPtr> pool{[this] {
                                 ++created;
                                 return std::make_shared<Coin>();
                             },
                             [](CoinPtr& c) {
                                 c->active = true;
                                 ++c->uses;
                             },
                             [](CoinPtr& c) { c->active = false; }};
    PoolFixture() {
        pool.SetOnDiscard([this](CoinPtr& c) { discarded.push_back(c); });
    }
};
}  // namespace

TEST_F(PoolFixture, RentReusesTheLastReturnedItemAndRunsHooks) {
    auto a = pool.Rent();
    auto b = pool.Rent();
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(a->active);
    pool.Return(a);
    pool.Return(b);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(pool.Count(), 2u);

    // `b` went back last and so comes out first; its second rent brings `uses` to 2.
    auto again = pool.Rent();
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->uses, 2);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(PoolFixture, CapacityAndClearDiscardIdleItems) {
    pool.Preload(3);
    EXPECT_EQ(created, 3);
    EXPECT_EQ(pool.Count(), 3u);
    // Lowering the limit takes effect at once: of three idle coins one is discarded.
    pool.SetMaxCount(2);
    EXPECT_EQ(discarded.size(), 1u);

    auto a = pool.Rent();
    auto b = pool.Rent();
    auto c = pool.Rent();  // beyond the idle ones: created
    EXPECT_EQ(created, 4);
    pool.Return(a);
    pool.Return(b);
    pool.Return(c);  // over capacity
    EXPECT_EQ(pool.Count(), 2u);
    ASSERT_EQ(discarded.size(), 2u);
    EXPECT_EQ(discarded.back(), c);
    EXPECT_FALSE(c->active);  // returned first, then discarded

    pool.Clear();
    EXPECT_EQ(pool.Count(), 0u);
    // Two were discarded earlier and Clear adds the two idle ones.
    EXPECT_EQ(discarded.size(), 4u);
}

TEST(ObjectPool, HoldsPlainValuesToo) {
    int next = 0;
    ObjectPool<std::string> names([&] { return "item" + std::to_string(next++); });
    auto first = names.Rent();
    names.Return(first);
    EXPECT_EQ(names.Rent(), "item0");
    // The one idle name is out again, so the factory runs a second time.
    EXPECT_EQ(names.Rent(), "item1");
    EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
}
