/*
 * Checks that sublevel counts and level ids are read from the levels configuration at the indexes
 * kept in the user's data, and that a missing configuration leaves nothing to play.
 */
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/ConfiguredLevelOrder.h"

#include <gtest/gtest.h>

namespace varno {
namespace {

TEST(ConfiguredLevelOrder, AnswersFromTheGameCoresLevelsConfiguration) {
    engine::Engine engine;
    GameCoreConfig config;
    auto levels = std::make_shared<LevelsConfig>();
    levels->Levels = {{"a", true, {"a_1", "a_2", "a_3"}}, {"b", true, {"b_1"}}};
    config.SetLevelsConfig(levels);
    ConfiguredLevelOrder order(config);
    User user;

    EXPECT_EQ(order.SubLevelsCount(0), 3);
    EXPECT_EQ(order.SubLevelsCount(1), 1);
    user.Data().CurrentSubLevel.SetValue(1);
    // Both indexes count from zero: level 0 with sublevel 1 is the second entry of "a", so "a_2".
    EXPECT_EQ(order.GetTargetLevelId(user), "a_2");
    user.Data().CurrentLevelIndex.SetValue(1);
    user.Data().CurrentSubLevel.SetValue(0);
    EXPECT_EQ(order.GetTargetLevelId(user), "b_1");
}

TEST(ConfiguredLevelOrder, WithoutALevelsConfigurationThereIsNothingToPlay) {
    engine::Engine engine;
    engine::LogCapture log;
    GameCoreConfig config;
    ConfiguredLevelOrder order(config);
    User user;
    EXPECT_EQ(order.SubLevelsCount(0), 0);
    EXPECT_EQ(order.GetTargetLevelId(user), "");
    // The two queries above leave two errors between them, so a missing configuration does not go
    // unnoticed.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace varno
