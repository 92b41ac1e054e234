/*
 * Checks the strategies that choose a level once the player has run past the end of the list. The
 * queue and plain random strategies compute a pick from the index, while the half and unique ones
 * work through a shuffled queue kept in PlayerPrefs, together with the last level index, the last
 * pick and the pick before it. Tests seed or read those stored values directly to reach states
 * that would otherwise need many picks. Rules shared by the two queued strategies run as
 * parameterized tests over both.
 */
#include "LevelsTestSupport.h"

#include "core/utils/ArrayExt.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/RepeatPickState.h"
#include "gamecore/levels/RepeatQueueLevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace varno {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testing::AllOf;
using testing::MakeLevels;

using Levels = std::vector<LevelsConfig::LevelConfig>;

class RepeatStrategyTest : public ::testing::Test {
protected:
    engine::Engine engine;
    LogCapture log;
};

// The position in R of the level picked for `level` (R given as list positions).
int PositionInR(RepeatLevelsConfig& strategy, int level, const Levels& levels, const std::vector<int>& r) {
    const auto& picked = strategy.GetRepeatLevel(level, levels);
    // GetRepeatLevel returns a reference into `levels`, so subtracting data() gives the list
    // index; this would not work on a copy. With r = {0, 2, 3, 5, 6}, list index 3 becomes
    // position 2, and an entry outside R becomes -1.
    const int listIndex = static_cast<int>(&picked - levels.data());
    auto it = std::find(r.begin(), r.end(), listIndex);
    return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

// The repeatable entries are list positions 1 and 2. Level 4 picks the one at position 2, whose id
// is "a", and the id is then looked up from the start of the list. That finds position 0, so
// "a_first" is played although that entry is not itself repeatable.
TEST_F(RepeatStrategyTest, QueueReplaysTheEarliestEntryWithThePickedId) {
    Levels levels = {{"a", false, {"a_first"}}, {"b", true, {"b_1"}}, {"a", true, {"a_again"}}};
    RepeatQueueLevelsConfig strategy;
    EXPECT_EQ(strategy.GetRepeatLevel(3, levels).SubLevels[0], "b_1");
    EXPECT_EQ(strategy.GetRepeatLevel(4, levels).SubLevels[0], "a_first");
    EXPECT_EQ(strategy.GetRepeatLevel(5, levels).SubLevels[0], "b_1");
}

TEST_F(RepeatStrategyTest, RandomIsRepeatablePerIndexAndLeavesTheEngineSequenceAlone) {
    const Levels levels = MakeLevels(12, {2, 3, 5, 7, 8, 11});
    engine::Random::InitState(99);
    // The engine's generator state is compared before and after 28 picks: choosing a level must
    // not shift random numbers that other code draws.
    const engine::RandomState before = engine::Random::GetState();
    std::vector<std::string> firstLaunch;
    {
        RepeatRandomLevelsConfig strategy;
        for (int level = 12; level < 40; ++level) firstLaunch.push_back(strategy.GetRepeatLevel(level, levels).LevelId);
    }
    EXPECT_EQ(engine::Random::GetState(), before);

    // A new object has to reproduce the picks of the destroyed one, so the result depends on the
    // level index and not on how many picks came before.
    RepeatRandomLevelsConfig secondLaunch;
    std::set<std::string> seen;
    for (int level = 12; level < 40; ++level) {
        const std::string id = secondLaunch.GetRepeatLevel(level, levels).LevelId;
        EXPECT_EQ(id, firstLaunch[static_cast<std::size_t>(level - 12)]);
        seen.insert(id);
    }
    // The digits after "L" are the list index, which leads back to the entry's repeat flag.
    for (const std::string& id : seen) EXPECT_TRUE(levels[std::stoul(id.substr(1))].RepeatLevel) << id;
    // Rules out a strategy that passes the checks above by returning one fixed level.
    EXPECT_GT(seen.size(), 1u);
}

// The only level is not marked repeatable, yet no error is logged: a one-entry list is answered
// before the repeat flags or the stored state matter.
TEST_F(RepeatStrategyTest, HalfWithOneLevelAlwaysGivesItAndStoresNothing) {
    const Levels levels = MakeLevels(1, {});
    RepeatRandomHalfLevelsConfig strategy;
    for (int level : {1, 2, 2, 10}) EXPECT_EQ(&strategy.GetRepeatLevel(level, levels), &levels[0]);
    for (const char* key : {"rrhlc.rlik", "rrhlc.rlli", "rrhlc.rlll", "rrhlc.rlpi"}) EXPECT_FALSE(PlayerPrefs::HasKey(key));
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// R has five entries, so the earlier half is the larger one: positions 0 to 2 come first in some
// order, then 3 and 4. A full cycle takes levels 7 to 11.
TEST_F(RepeatStrategyTest, HalfPlaysTheEarlierHalfThenTheLaterHalfShuffled) {
    const std::vector<int> r = {0, 2, 3, 5, 6};
    const Levels levels = MakeLevels(7, {0, 2, 3, 5, 6});
    RepeatRandomHalfLevelsConfig strategy;
    std::vector<int> cycle;
    for (int level = 7; level < 12; ++level) {
        cycle.push_back(PositionInR(strategy, level, levels, r));
        if (level == 7) {
            const std::string queue = PlayerPrefs::GetString("rrhlc.rlik");
            // Five positions are queued and the first is taken at once, which leaves four entries
            // and so three commas.
            EXPECT_EQ(std::count(queue.begin(), queue.end(), ','), 3) << queue;
            EXPECT_EQ(queue.find(' '), std::string::npos);
            EXPECT_EQ(PlayerPrefs::GetInt("rrhlc.rlll"), 7);
            // The stored pick is a position in R, not an index into the full list.
            EXPECT_EQ(PlayerPrefs::GetInt("rrhlc.rlli"), cycle[0]);
        }
    }
    EXPECT_TRUE(std::is_permutation(cycle.begin(), cycle.begin() + 3, std::vector<int>{0, 1, 2}.begin()));
    EXPECT_TRUE(std::is_permutation(cycle.begin() + 3, cycle.end(), std::vector<int>{3, 4}.begin()));
    EXPECT_EQ(PlayerPrefs::GetString("rrhlc.rlik"), "");
    // The next pick starts a new cycle from the earlier half.
    EXPECT_LT(PositionInR(strategy, 12, levels, r), 3);
}

struct QueuedCase {
    std::string name;
    std::function<std::unique_ptr<QueuedRepeatLevelsConfig>()> make;
};

class QueuedStrategyTest : public RepeatStrategyTest, public ::testing::WithParamInterface<QueuedCase> {
protected:
    // Base classes are constructed first, so the engine already exists when the strategy is made.
    // GetParam can be used in a member initializer because the parameter is set before the fixture
    // is constructed.
    std::unique_ptr<QueuedRepeatLevelsConfig> strategy = GetParam().make();
    // Each strategy has its own key prefix, so the shared tests read the values of the one under
    // test, such as "rrhlc.rlik" or "rrulc.rlik".
    std::string Key(const char* suffix) const { return std::string(strategy->KeyPrefix()) + suffix; }
};

// Only a higher level index takes a new pick. The same index gives the current pick, and a lower
// one gives the previous pick however far back it lies: after 6 and 7, both 6 and 3 give the pick
// made for 6. Neither request changes the stored queue or the last index.
TEST_P(QueuedStrategyTest, SameIndexRepeatsAndEarlierIndexGivesThePreviousPick) {
    const Levels levels = MakeLevels(6, AllOf(6));
    const auto& first = strategy->GetRepeatLevel(6, levels);
    const auto& second = strategy->GetRepeatLevel(7, levels);
    const std::string queue = PlayerPrefs::GetString(Key("rlik"));
    EXPECT_EQ(&strategy->GetRepeatLevel(7, levels), &second);
    EXPECT_EQ(&strategy->GetRepeatLevel(7, levels), &second);
    EXPECT_EQ(&strategy->GetRepeatLevel(6, levels), &first);
    EXPECT_EQ(&strategy->GetRepeatLevel(3, levels), &first);
    EXPECT_EQ(PlayerPrefs::GetString(Key("rlik")), queue);
    EXPECT_EQ(PlayerPrefs::GetInt(Key("rlll")), 7);
}

// With three levels only positions 0 to 2 are valid. From the stored queue 7, 9 and -1 are out of
// range and x is no number, so 2 is picked and "0" remains. Level 5 is above the stored 4, which
// makes this a new pick and moves the old position 8 into rlpi.
TEST_P(QueuedStrategyTest, StalePositionsOfALongerListAreDropped) {
    const Levels levels = MakeLevels(3, AllOf(3));
    PlayerPrefs::SetString(Key("rlik"), "7,x,9,-1,2,0");
    PlayerPrefs::SetInt(Key("rlli"), 8);
    PlayerPrefs::SetInt(Key("rlll"), 4);
    EXPECT_EQ(strategy->GetRepeatLevel(5, levels).LevelId, "L2");
    EXPECT_EQ(PlayerPrefs::GetString(Key("rlik")), "0");
    EXPECT_EQ(PlayerPrefs::GetInt(Key("rlpi")), 8);
    // The stored previous position (8) is out of range: it wraps into the list (8 mod 3).
    EXPECT_EQ(strategy->GetRepeatLevel(4, levels).LevelId, "L2");
}

// All 61 stored entries are invalid for a list of two. They must all be gone afterwards, including
// from the queue that is written back.
TEST_P(QueuedStrategyTest, MoreThanFiftyStalePositionsStillEndOnAValidPick) {
    const Levels levels = MakeLevels(2, AllOf(2));
    std::string stale = "5";
    for (int i = 0; i < 60; ++i) stale += ",5";
    PlayerPrefs::SetString(Key("rlik"), stale);
    const auto& picked = strategy->GetRepeatLevel(2, levels);
    EXPECT_TRUE(&picked == &levels[0] || &picked == &levels[1]);
    const std::string queue = PlayerPrefs::GetString(Key("rlik"));
    EXPECT_EQ(queue.find('5'), std::string::npos) << queue;
}

TEST_P(QueuedStrategyTest, NoRepeatableLevelIsReportedOnceAndEveryLevelIsPlayable) {
    const Levels levels = MakeLevels(3, {});
    for (int level = 3; level < 9; ++level) EXPECT_FALSE(strategy->GetRepeatLevel(level, levels).LevelId.empty());
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

// Runs every QueuedStrategyTest once per strategy, each time with a new object from the factory.
// The name becomes part of the test name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Strategies, QueuedStrategyTest,
                         ::testing::Values(QueuedCase{"Half", [] { return std::make_unique<RepeatRandomHalfLevelsConfig>(); }},
                                           QueuedCase{"Unique",
                                                      [] { return std::make_unique<RepeatRandomUniqueLevelsConfig>(); }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RepeatStrategyTest, UniquePlaysEveryLevelOncePerRound) {
    const Levels levels = MakeLevels(5, AllOf(5));
    RepeatRandomUniqueLevelsConfig strategy;
    std::set<std::string> round;
    for (int level = 5; level < 10; ++level) round.insert(strategy.GetRepeatLevel(level, levels).LevelId);
    EXPECT_EQ(round.size(), 5u);
}

// Level 20 follows the stored level 19 with an empty queue, so a new round is shuffled. The stored
// last pick equals the first shuffled entry, which therefore moves to the end. If the shuffle gave
// {2, 0, 3, 1}, the pick would be 0 and the stored queue "3,1,2".
TEST_F(RepeatStrategyTest, UniqueReshuffleNeverStartsWithTheLevelPlayedLast) {
    const Levels levels = MakeLevels(4, AllOf(4));
    const int level = 20;
    // Repeats the strategy's own shuffle, with the level index as seed, to learn the expected
    // order without fixing any numbers.
    const std::vector<int> shuffled = ArrayExt::Shuffle(std::vector<int>{0, 1, 2, 3}, level);
    PlayerPrefs::SetString("rrulc.rlik", "");
    PlayerPrefs::SetInt("rrulc.rlli", shuffled[0]);
    PlayerPrefs::SetInt("rrulc.rlll", level - 1);

    RepeatRandomUniqueLevelsConfig strategy;
    EXPECT_EQ(&strategy.GetRepeatLevel(level, levels), &levels[static_cast<std::size_t>(shuffled[1])]);
    EXPECT_EQ(PlayerPrefs::GetString("rrulc.rlik"),
              RepeatPickState::FormatQueue({shuffled[2], shuffled[3], shuffled[0]}));
    EXPECT_EQ(PlayerPrefs::GetInt("rrulc.rlpi"), shuffled[0]);
}

TEST_F(RepeatStrategyTest, UniqueWithOneLevelLeftReplaysIt) {
    const Levels levels = MakeLevels(3, {1});
    // Position 0 is the only entry of R, here L1, and it is also the last pick. The rule against
    // an immediate repeat has to give way when nothing else is left.
    PlayerPrefs::SetInt("rrulc.rlli", 0);
    PlayerPrefs::SetInt("rrulc.rlll", 3);
    RepeatRandomUniqueLevelsConfig strategy;
    EXPECT_EQ(strategy.GetRepeatLevel(4, levels).LevelId, "L1");
    EXPECT_EQ(strategy.GetRepeatLevel(5, levels).LevelId, "L1");
}

TEST(RepeatPickStateTest, QueueTextRoundTrips) {
    EXPECT_EQ(RepeatPickState::FormatQueue({3, 0, 4}), "3,0,4");
    EXPECT_EQ(RepeatPickState::FormatQueue({}), "");
    EXPECT_EQ(RepeatPickState::ParseQueue("3,0,4"), (std::deque<int>{3, 0, 4}));
    EXPECT_EQ(RepeatPickState::ParseQueue(""), std::deque<int>{});
    // Entries are skipped one by one and do not end the parse. The empty entry, the one with a
    // leading space and the one with a trailing letter are all dropped, leaving 1 and 2.
    EXPECT_EQ(RepeatPickState::ParseQueue("1,,2, 3,4x"), (std::deque<int>{1, 2}));
}

}  // namespace
}  // namespace varno
