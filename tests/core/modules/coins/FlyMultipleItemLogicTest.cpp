/*
 * Checks how an amount is split into per-coin shares, and how a burst of pooled coins delivers
 * those shares. The share tests call the static split directly. The `Flight` tests run a
 * default-configured logic on the simulated clock, log each share with its time, and compare the
 * log with the pool's created and idle counts. A last test builds the logic from JSON.
 */
#include "core/modules/coins/FlyMultipleItemLogic.h"
#include "core/modules/coins/CoinsInstaller.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace varno;

namespace {

// The 0.0 start value makes `accumulate` add in double; an integer 0 would cut off the cents at
// each step.
double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

TEST(FlyShares, EqualCentSharesWithTheRemainderOnTheLastItem) {
    struct Case {
        double amount;
        int maxItems;
        std::vector<double> shares;
    };
    // The item count is the whole part of the amount, held between 1 and `maxItems`. For 7.9 that
    // is 7 items: 7.9 / 7 = 1.1286 rounds to 1.13, six of them make 6.78, and the last takes 1.12.
    const Case cases[] = {
        {100, 10, std::vector<double>(10, 10.0)},
        {25, 10, std::vector<double>(10, 2.5)},
        {10, 4, std::vector<double>(4, 2.5)},
        {0.5, 10, {0.5}},
        {3, 10, {1, 1, 1}},
        {7.9, 10, {1.13, 1.13, 1.13, 1.13, 1.13, 1.13, 1.12}},  // the remainder may be negative
        {100, 0, {100}},                            // never fewer than one item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " over " << c.maxItems);
        const std::vector<double> shares = FlyMultipleItemLogic::Shares(c.amount, c.maxItems);
        // Fatal on purpose: the loop below indexes the expected shares by the actual size.
        ASSERT_EQ(shares.size(), c.shares.size());
        EXPECT_DOUBLE_EQ(Sum(shares), c.amount);
        for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], c.shares[i], 1e-12) << i;
    }
}

TEST(FlyShares, AShareThatDoesNotTerminateStillAddsUpToTheAmount) {
    // 33.333... over ten items gives 3.33 each after rounding to cents. Nine of them make 29.97,
    // so the last carries about 3.3633, fractions of a cent included.
    const double third = 100.0 / 3.0;
    const std::vector<double> shares = FlyMultipleItemLogic::Shares(third, 10);
    ASSERT_EQ(shares.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(shares[i], 3.33);
    EXPECT_NEAR(shares[9], 3.33 + (third - 33.3), 1e-12);
    EXPECT_DOUBLE_EQ(Sum(shares), third);

    const std::vector<double> thirds = FlyMultipleItemLogic::Shares(100, 3);
    EXPECT_DOUBLE_EQ(thirds[0], 33.33);
    EXPECT_DOUBLE_EQ(thirds[1], 33.33);
    EXPECT_NEAR(thirds[2], 33.34, 1e-9);
}

TEST(FlyShares, HalvesRoundAwayFromZero) {
    EXPECT_DOUBLE_EQ(FlyMultipleItemLogic::Shares(0.125, 10)[0], 0.125);  // one item carries it all
    // 10.25 / 2 is exactly 5.125 in binary, so this is a true tie. Rounding half to even would
    // give 5.12 here.
    EXPECT_DOUBLE_EQ(FlyMultipleItemLogic::Shares(10.25, 2)[0], 5.13);    // 5.125 -> 5.13
    // The last share is what is left over, 5.12, and is not rounded on its own.
    EXPECT_DOUBLE_EQ(FlyMultipleItemLogic::Shares(10.25, 2)[1], 10.25 - 5.13);
}

// A burst of coins from a pool on a plain UI tree, driven by the simulated clock.
struct Flight : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* root = engine::RectTransform::CreateObject("Root");
    engine::GameObject* prototype = engine::RectTransform::CreateObject("Coin", &root->transform());
    std::shared_ptr<TransformPool> pool;
    FlyMultipleItemLogic logic;
    // Shares in the order they were reported; `stepTimes` holds the matching clock readings, index
    // by index.
    std::vector<double> steps;
    std::vector<double> stepTimes;
    int completed = 0;
    const engine::Vector3 start{100, 200, 5};
    const engine::Vector3 target{540, 1800, 0};

    void SetUp() override {
        // A fixed seed makes the random parts of the burst the same on each run.
        engine::Random::InitState(7);
        prototype->AddComponent<engine::Image>("coin");
        // The prototype sits among the coins, so it has to be inactive or `ActiveItems` would
        // count it too.
        prototype->SetActive(false);
        pool = std::make_shared<TransformPool>(prototype->transform());
    }
    // Can be called again while a burst is running; the shares of all bursts go into the same
    // `steps`, and `completed` counts finished bursts.
    void Start(double amount) {
        logic.StartFlyItem(
            FlyItemData(amount, target, start, pool),
            [this](double share) {
                steps.push_back(share);
                stepTimes.push_back(engine::Time::TimeSinceStart());
            },
            [this] { ++completed; });
    }
    // Counts the active children of the prototype's parent. This relies on the pool putting its
    // coins beside the prototype and deactivating them on return.
    int ActiveItems() const {
        int active = 0;
        for (int i = 0; i < prototype->transform().parent()->childCount(); ++i)
            if (prototype->transform().parent()->GetChild(i).gameObject().activeSelf()) ++active;
        return active;
    }
};

TEST_F(Flight, EveryItemLandsOnTheTargetWithItsShareAndGoesBackToThePool) {
    Start(25);
    ASSERT_EQ(pool->CreatedCount(), 10u);
    EXPECT_EQ(ActiveItems(), 10);
    engine.Tick();
    // 0.05 and 1.1 are the default minimum interval and fly time. The sum is the earliest landing,
    // 1.58 s, and the final 0.05 stops short of it.
    engine.RunSeconds(0.03 + 0.4 + 0.05 + 1.1 - 0.05);
    EXPECT_TRUE(steps.empty());  // nothing lands before the burst, the first stagger and the flight

    engine.RunSeconds(1.5);
    EXPECT_EQ(steps, std::vector<double>(10, 2.5));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(std::is_sorted(stepTimes.begin(), stepTimes.end()));
    // Ten landings have nine gaps, each at most the default maximum interval of 0.08, so the
    // spread is at most 0.72 s.
    EXPECT_LE(stepTimes.back() - stepTimes.front(), 9 * 0.08 + 1e-6);
    EXPECT_EQ(ActiveItems(), 0);
    EXPECT_EQ(pool->IdleCount(), 10u);
    // A tween left running would go on moving a coin that the pool may already have handed out
    // again.
    EXPECT_EQ(engine.Get<engine::Tweens>().ActiveCount(), 0u);
}

TEST_F(Flight, ItemsFlyToTheTargetAtTheStartsDepth) {
    Start(1);
    // An amount of 1 makes a single coin, and the prototype is inactive, so the loop can find only
    // that coin.
    engine::Transform* item = nullptr;
    for (int i = 0; i < root->transform().childCount(); ++i)
        if (root->transform().GetChild(i).gameObject().activeSelf()) item = &root->transform().GetChild(i);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(glm::distance(item->position(), start), 0.0f, 1e-3f);
    engine.RunSeconds(0.03 + 0.4 + 0.08 + 1.1 - 1.0 / 60.0);
    // The stagger is random between 0.05 and 0.08, so by now the coin may or may not have landed;
    // both are accepted.
    ASSERT_TRUE(steps.empty() || steps.size() == 1u);
    engine.RunUntil([&] { return completed == 1; }, 30);
    // Returned to the pool where it landed.
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_NEAR(item->position().x, target.x, 1e-2f);
    EXPECT_NEAR(item->position().y, target.y, 1e-2f);
    // The target's z is 0 but the coin ends at the start's 5: only x and y come from the target.
    EXPECT_NEAR(item->position().z, start.z, 1e-2f);
}

TEST_F(Flight, AReusedPoolMakesNoNewItems) {
    Start(4);
    engine.RunUntil([&] { return completed == 1; }, 600);
    // The first burst has returned its four coins, so these three come out of the idle ones and
    // the created count stays at 4.
    Start(3);
    EXPECT_EQ(pool->CreatedCount(), 4u);
    engine.RunUntil([&] { return completed == 2; }, 600);
    EXPECT_EQ(steps.size(), 7u);
}

TEST_F(Flight, StopEndsEveryFlightWithoutReportingWhatIsStillInTheAir) {
    Start(100);
    // Two overlapping bursts of ten coins each, so one `Stop` has to end both.
    Start(10);
    engine.RunSeconds(1.6);
    // Some coins may have landed already, so the count is taken here and compared later instead of
    // being assumed.
    const std::size_t landed = steps.size();
    EXPECT_LT(landed, 20u);
    logic.Stop();
    EXPECT_EQ(ActiveItems(), 0);
    engine.RunSeconds(3);
    EXPECT_EQ(steps.size(), landed);
    // A stopped burst does not count as completed, even though its coins are all back in the pool.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(pool->IdleCount(), pool->CreatedCount());
}

TEST_F(Flight, WithoutItemsTheTimelinesStillReportTheAmount) {
    // With a null pool there is nothing to move, yet the shares of 30 and the completion are still
    // reported. Callers can therefore credit the amount without showing coins.
    logic.StartFlyItem(FlyItemData(30, target, start, nullptr), [this](double s) { steps.push_back(s); },
                       [this] { ++completed; });
    engine.RunSeconds(3);
    EXPECT_DOUBLE_EQ(Sum(steps), 30.0);
    EXPECT_EQ(completed, 1);
}

TEST(FlyMultipleItemLogicContent, ReadsItsValuesAndRejectsAnUnknownEase) {
    // Makes the type name known to the global factory, so it has to come before `Create`.
    RegisterCoinsAssetTypes();
    auto& factory = engine::ConfigAssetFactory::Global();
    auto logic = std::dynamic_pointer_cast<FlyMultipleItemLogic>(factory.Create(
        "FlyMultipleItemLogic", "Fly",
        engine::ParseJson(R"({"m_maxItemsCount": 4, "m_explosionRadius": [50, 80], "m_flyTime": 0.5,
                              "m_animType": "Linear", "m_waitTime": 0.2})")));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->m_maxItemsCount, 4);
    EXPECT_EQ(logic->m_explosionRadius, engine::Vector2(50, 80));
    EXPECT_FLOAT_EQ(logic->m_flyTime, 0.5f);
    EXPECT_EQ(logic->m_animType, engine::Ease::Linear);
    // The JSON names neither interval, so both keep their defaults.
    EXPECT_FLOAT_EQ(logic->m_minFlyInterval, 0.05f);
    EXPECT_FLOAT_EQ(logic->m_maxFlyInterval, 0.08f);
    EXPECT_FLOAT_EQ(logic->m_waitTime, 0.2f);

    FlyMultipleItemLogic defaults;
    EXPECT_FLOAT_EQ(defaults.m_flyTime, 1.1f);
    EXPECT_EQ(defaults.m_animType, engine::Ease::OutSine);
    // An unknown ease name fails the whole creation and does not fall back to the default
    // `OutSine`.
    EXPECT_THROW(factory.Create("FlyMultipleItemLogic", "Fly", engine::ParseJson(R"({"m_animType": "Wobbly"})")),
                 engine::ConfigAssetError);
}

}  // namespace
