/*
 * Checks the start-up loading of data models: AddDataModelLoads adds one load per bound model to a
 * sequence, which runs them in binding order and ends at the first failure. The models are bound
 * and the container installed before the sequence is built.
 */
#include "ModelTestSupport.h"
#include "core/commands/SequenceCommand.h"
#include "core/modules/model/DataModelsLoader.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace varno;

namespace {

struct DataModelsLoaderTest : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    engine::PreferenceStore store;
    const std::string userKey{User::FullName};
    const std::string gameKey{GameDataModel::FullName};
};

}  // namespace

TEST_F(DataModelsLoaderTest, LoadsEveryBoundModelInBindingOrder) {
    model_test::AppStart start(store);
    User& user = start.Bind<User>();
    GameDataModel& game = start.Bind<GameDataModel>();
    start.Install();
    auto sequence = std::make_shared<SequenceCommand>();
    // The return value is the number of loads added, one for each of the two models.
    EXPECT_EQ(AddDataModelLoads(*sequence, start.container), 2);
    EXPECT_EQ(model_test::Run(sequence), true);
    EXPECT_TRUE(user.JustCreate());
    EXPECT_TRUE(game.JustCreate());
    // Nothing here calls Save: loading a model that has no record also writes its first one.
    EXPECT_TRUE(store.HasKey(userKey));
    EXPECT_TRUE(store.HasKey(gameKey));
}

// One unreadable record ends the start-up sequence; the models after it were never read,
// so they must not save their defaults over what the player has.
TEST_F(DataModelsLoaderTest, AFailedLoadLosesNoRecordOfTheModelsItSkipped) {
    store.SetString(userKey, "{ this is not json");
    const std::string gameRecord = "{\n  \"FinishPersonIndexes\": [\n    2,\n    0\n  ]\n}";
    store.SetString(gameKey, gameRecord);

    model_test::AppStart start(store);
    // User is bound first, so its damaged record stops the sequence before the game data is read.
    User& user = start.Bind<User>();
    GameDataModel& game = start.Bind<GameDataModel>();
    start.Install();
    auto sequence = std::make_shared<SequenceCommand>();
    AddDataModelLoads(*sequence, start.container);
    EXPECT_EQ(model_test::Run(sequence), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error on load"));

    game.Save();
    user.Save();
    EXPECT_EQ(store.GetString(gameKey), gameRecord) << "the skipped model overwrote its stored record";
    bool keptAside = false;
    // Matches by prefix, so the key may carry more after the suffix, but the text must be
    // unchanged.
    for (const auto& key : store.Keys())
        if (key.rfind(userKey + ".unreadable", 0) == 0 && store.GetString(key) == "{ this is not json") keptAside = true;
    EXPECT_TRUE(keptAside) << "the unreadable profile text is gone";
}
