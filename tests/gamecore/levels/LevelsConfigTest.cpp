/*
 * Checks how a LevelsConfig turns a level index into an entry, how its list is replaced from JSON
 * or built from content, and how the user's progress becomes a sublevel identifier. An index
 * inside the list gives that entry directly; past the end, a repeat rule picks one. Input that
 * cannot be served gives a fallback value and an error in the log, so most tests compare results
 * and log lines together. The addressable map, which pairs names with asset references by
 * position, is covered here too.
 */
#include "LevelsTestSupport.h"

#include "core/modules/model/User.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/LevelsAssetTypes.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/UserExtension.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::MakeLevels;

class LevelsConfigTest : public ::testing::Test {
protected:
    engine::Engine engine;
    LogCapture log;
    LevelsConfig config;
};

// Past the end, the pick is repeatable[(index - count) % repeatable.size()]. With ten levels and
// repeatable {1, 4, 6, 9}, index 14 gives (14 - 10) % 4 = 0, hence L1, and index 19 gives 9 % 4 =
// 1, hence L4. Index 3 lies inside the list, so L3 is returned although it is not repeatable.
TEST_F(LevelsConfigTest, BuiltInPickCyclesThroughRepeatableLevels) {
    config.Levels = MakeLevels(10, {1, 4, 6, 9});
    struct Case {
        int index;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{3, "L3"}, {9, "L9"}, {10, "L1"}, {11, "L4"}, {13, "L9"}, {14, "L1"},
                                           {19, "L4"}}) {
        EXPECT_EQ(config.GetLevelConfig(c.index).LevelId, c.expected) << "index " << c.index;
    }
}

// Valid indices run from 0 to size - 1. This lookup never applies the repeat rule, so index 2 of a
// two-entry list fails where GetLevelConfig would wrap.
TEST_F(LevelsConfigTest, TryGetLevelConfigOnlyInsideTheList) {
    config.Levels = MakeLevels(2, {0});
    LevelsConfig::LevelConfig entry;
    EXPECT_TRUE(config.TryGetLevelConfig(entry, 1));
    EXPECT_EQ(entry.LevelId, "L1");
    EXPECT_FALSE(config.TryGetLevelConfig(entry, 2));
    EXPECT_FALSE(config.TryGetLevelConfig(entry, -1));
}

// Without a repeatable level the whole list takes that role: index 8 with three levels gives (8 -
// 3) % 3 = 2, hence L2. Three such picks leave a single error line.
TEST_F(LevelsConfigTest, NoRepeatableLevelIsReportedOnceAndEveryLevelIsReplayed) {
    config.Levels = MakeLevels(3, {});
    EXPECT_EQ(config.GetLevelConfig(3).LevelId, "L0");
    EXPECT_EQ(config.GetLevelConfig(4).LevelId, "L1");
    EXPECT_EQ(config.GetLevelConfig(8).LevelId, "L2");
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none of the 3 levels is marked repeat_level"));
}

TEST_F(LevelsConfigTest, EmptyListOrNegativeIndexNeverReadsOutsideTheList) {
    EXPECT_TRUE(config.GetLevelConfig(5).SubLevels.empty());
    config.Levels = MakeLevels(2, {1});
    EXPECT_EQ(config.GetLevelConfig(-3).LevelId, "L0");
    // One error from the empty list and one from the negative index. The first gives an entry
    // without sublevels, the second falls back to the first level.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);
}

TEST_F(LevelsConfigTest, ReferencedStrategyDecidesPastTheList) {
    // A single entry leaves the random strategy only one possible result, so the expectation does
    // not depend on a shuffle.
    config.Levels = MakeLevels(1, {0});
    config.SetRepeatLevelsConfig(std::make_shared<RepeatRandomHalfLevelsConfig>());
    EXPECT_EQ(config.GetLevelConfig(7).LevelId, "L0");
}

TEST_F(LevelsConfigTest, RemoteListReplacesTheAuthoredOneAndBadJsonKeepsIt) {
    config.Levels = MakeLevels(2, {0, 1});
    // The accepted list replaces the old one whole. The first entry omits repeat_level and gets
    // true; the unknown key "extra" in the second is ignored.
    EXPECT_TRUE(config.SetJsonToConfig(
        "levels_config_list",
        R"([{"level_id":"a","sublevel_ids":["a_1","a_2"]},{"level_id":"b","repeat_level":false,"sublevel_ids":["b_1"],"extra":1}])"));
    ASSERT_EQ(config.Levels.size(), 2u);
    EXPECT_EQ(config.Levels[0], (LevelsConfig::LevelConfig{"a", true, {"a_1", "a_2"}}));
    EXPECT_EQ(config.Levels[1], (LevelsConfig::LevelConfig{"b", false, {"b_1"}}));

    // Lists the game cannot play: none at all, a level without sublevels or without a name.
    EXPECT_FALSE(config.SetJsonToConfig("levels_config_list", "[]"));
    EXPECT_FALSE(config.SetJsonToConfig("levels_config_list", R"([{"level_id":"c"}])"));
    EXPECT_FALSE(config.SetJsonToConfig("levels_config_list", R"([{"level_id":"","sublevel_ids":["c_1"]}])"));

    // A value of the wrong type and text that is cut off are refused in the same way, by returning
    // false and not by throwing.
    EXPECT_FALSE(config.SetJsonToConfig("levels_config_list", R"([{"level_id":3}])"));
    EXPECT_FALSE(config.SetJsonToConfig("levels_config_list", "[{"));
    // After five refusals the list from the accepted import is still in place.
    EXPECT_EQ(config.Levels[0].LevelId, "a");
}

// The expected text includes the space after each colon, so it depends on how the JSON is
// formatted. The sublevel array is matched only up to its bracket, which keeps the check
// independent of line breaks inside it.
TEST_F(LevelsConfigTest, ToJsonLogsTheListWithItsRemoteKeys) {
    config.Levels = {{"a", false, {"a_1"}}};
    config.ToJson();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"level_id\": \"a\""));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"repeat_level\": false"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "\"sublevel_ids\": ["));
}

TEST_F(LevelsConfigTest, ContentMakesTheConfigWithAnInlineStrategy) {
    // The factory creates assets by type name, so the types have to be registered before Create is
    // called.
    RegisterLevelsAssetTypes();
    auto asset = engine::ConfigAssetFactory::Global().Create(
        "LevelsConfig", "Levels",
        engine::Json::parse(R"({"m_repeatLevelsConfig": {"$type": "RepeatQueueLevelsConfig"},
                                "Levels": [{"level_id": "x", "sublevel_ids": ["x_1"]}]})"));
    auto levels = std::dynamic_pointer_cast<LevelsConfig>(asset);
    ASSERT_TRUE(levels);
    ASSERT_TRUE(levels->RepeatLevels());
    EXPECT_EQ(levels->GetLevelConfig(4).SubLevels, std::vector<std::string>{"x_1"});

    // LevelsConfig is itself a registered asset type, but it is not a repeat strategy, so naming
    // it in this field must throw.
    EXPECT_THROW(engine::ConfigAssetFactory::Global().Create(
                     "LevelsConfig", "Bad", engine::Json::parse(R"({"m_repeatLevelsConfig": {"$type": "LevelsConfig"}})")),
                 engine::ConfigAssetError);
}

// LevelInfos and Levels are matched by position. A reference may be written as a bare GUID or as
// an object with a guid key. When a name occurs twice the first entry wins, so "b" resolves to
// index 1, and names are case-sensitive.
TEST(LevelsConfigAddressableTest, MapsIdentifiersToTheAssetAtTheSameIndex) {
    RegisterLevelsAssetTypes();
    auto asset = engine::ConfigAssetFactory::Global().Create(
        "LevelsConfigAddressable", "Map", engine::Json::parse(R"({
            "Levels": ["0123456789abcdef0123456789abcdef", {"guid": "fedcba9876543210fedcba9876543210"}],
            "LevelInfos": [{"Name": "a", "NeedInstantiate": true}, {"Name": "b"}, {"Name": "b"}]})"));
    auto map = std::dynamic_pointer_cast<LevelsConfigAddressable>(asset);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->GetLevelInfo("a").NeedInstantiate);
    EXPECT_EQ(&map->GetLevelInfo("b"), &map->LevelInfos[1]);
    EXPECT_EQ(map->GetLevel("b").AssetGUID(), "fedcba9876543210fedcba9876543210");
    EXPECT_FALSE(map->GetLevel("b").IsValid());  // a fresh reference: its loads are the caller's
    EXPECT_THROW(map->GetLevelInfo("B"), std::out_of_range);
    // The new info sits at index 3 while Levels has only two references, so the name is found but
    // its asset is not.
    map->LevelInfos.push_back({"c", false});
    EXPECT_THROW(map->GetLevel("c"), std::out_of_range);
}

class TargetLevelIdTest : public LevelsConfigTest {
protected:
    // Writes both progress values before resolving, so each call is independent of the one before.
    std::string Target(int level, int subLevel) {
        user.Data().CurrentLevelIndex.SetValue(level);
        user.Data().CurrentSubLevel.SetValue(subLevel);
        return UserExtension::GetTargetLevelId(user, config);
    }
    User user;
};

TEST_F(TargetLevelIdTest, GivesTheSublevelOfTheCurrentLevel) {
    config.Levels = {{"a", true, {"a_1", "a_2"}}, {"b", true, {"b_1"}}};
    EXPECT_EQ(Target(0, 1), "a_2");
    EXPECT_EQ(Target(1, 0), "b_1");
    // Index 2 with two levels wraps to (2 - 2) % 2 = 0, level "a", and sublevel 1 is then taken
    // from that entry.
    EXPECT_EQ(Target(2, 1), "a_2");  // past the list: the built-in pick
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// With two sublevels the valid indices are 0 and 1. Index 2 is the first one outside, and it falls
// back to sublevel 0 with one error.
TEST_F(TargetLevelIdTest, SublevelPastTheEndLogsAndPlaysTheFirst) {
    config.Levels = {{"a", true, {"a_1", "a_2"}}};
    EXPECT_EQ(Target(0, 2), "a_1");
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't start levelIndex(0) with subLevelIndex(2), because total sublevels 2"),
              1);
}

TEST_F(TargetLevelIdTest, ReadsTheLevelsConfigOfTheGameConfig) {
    // A local type with nothing but GetLevelsConfig is enough, so the function relies on that
    // accessor and not on a particular config class. A null pointer from it gives an empty
    // identifier and one error.
    struct GameConfig {
        std::shared_ptr<LevelsConfig> levels;
        const std::shared_ptr<LevelsConfig>& GetLevelsConfig() const { return levels; }
    } gameConfig{std::make_shared<LevelsConfig>()};
    gameConfig.levels->Levels = {{"a", true, {"a_1", "a_2"}}};
    user.Data().CurrentSubLevel.SetValue(1);
    EXPECT_EQ(UserExtension::GetTargetLevelId(user, gameConfig), "a_2");
    gameConfig.levels.reset();
    EXPECT_EQ(UserExtension::GetTargetLevelId(user, gameConfig), "");
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

// The fallback to the first sublevel has nothing to return here, so the result is empty.
TEST_F(TargetLevelIdTest, LevelWithoutSublevelsGivesNoIdentifier) {
    config.Levels = {{"a", true, {}}};
    EXPECT_EQ(Target(0, 0), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't start levelIndex(0) with subLevelIndex(0), because total sublevels 0"));
}

}  // namespace
}  // namespace varno
