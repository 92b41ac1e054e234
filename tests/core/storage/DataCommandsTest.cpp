/*
 * Runs the load and save commands against a preference store and checks what they report through
 * Completed. A Start has its own Storage and container over the shared store, so records survive
 * from one Start to the next while the knowledge of what was read does not. Loading without a
 * record first saves the model's default and then reads it back; saving is refused where an
 * existing record has not been read.
 */
#include "StorageTestSupport.h"

#include "core/storage/LoadDataCommand.h"
#include "core/storage/SaveDataCommand.h"
#include "core/storage/Storage.h"

#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <optional>

using namespace varno;
using engine::LogLevel;
using storage_test::TestModel;

namespace {

constexpr const char* kKey = "Tests.Storage.TestModel";

// One application start over a store that outlives it.
struct Start {
    explicit Start(engine::PreferenceStore& store) : storage(store) {
        container.Bind<IStorage>().FromInstance(storage);
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
        container.FinishInstalling();
    }
    // Runs a load command for `model` made by the container's factory; its result.
    std::optional<bool> Load(IPersistence& model) {
        auto command = container.Resolve<LoadDataCommand::Factory>().Create(model);
        std::optional<bool> result;
        // Subscribed before Execute because the command completes inside it. An empty result means
        // that Completed never fired, which is different from a reported false.
        command->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
        command->Execute();
        EXPECT_TRUE(command->IsCompleted());
        return result;
    }
    // Declared before the container and so destroyed after it; the bound storage outlives the
    // container that refers to it.
    Storage storage;
    engine::DiContainer container;
};

struct DataCommands : ::testing::Test {
    engine::LogCapture log;
    engine::PreferenceStore store;
};

}  // namespace

TEST_F(DataCommands, FirstStartWritesTheDefaultAndReadsItBackLaterStartsJustRead) {
    {
        Start start(store);
        TestModel model;
        model.record->Name = "initial";
        EXPECT_EQ(start.Load(model), true);
        EXPECT_TRUE(model.JustCreate());
        EXPECT_EQ(model.recordWrites, 1);  // the default went through the reading path too
        EXPECT_EQ(store.GetString(kKey), "{\n  \"Name\": \"initial\",\n  \"Count\": 0\n}");
    }
    Start second(store);
    TestModel model;
    // Set to true beforehand, so the false expected below must come from the load and not from the
    // model's initial state.
    model.justCreate = true;
    EXPECT_EQ(second.Load(model), true);
    EXPECT_FALSE(model.JustCreate());
    EXPECT_EQ(model.record->Name, "initial");
}

TEST_F(DataCommands, AnEmptyTextCountsAsNoRecord) {
    // The key exists, but an empty text is handled like a first start: the default is written over
    // it.
    store.SetString(kKey, "");
    Start start(store);
    TestModel model;
    EXPECT_EQ(start.Load(model), true);
    EXPECT_TRUE(model.JustCreate());
    EXPECT_EQ(store.GetString(kKey), "{\n  \"Name\": \"default\",\n  \"Count\": 0\n}");
}

TEST_F(DataCommands, AnUnreadableRecordCompletesWithFalseAndTheModelKeepsItsDefaults) {
    store.SetString(kKey, "{ broken");
    Start start(store);
    TestModel model;
    model.justCreate = true;
    EXPECT_EQ(start.Load(model), false);
    EXPECT_FALSE(model.JustCreate());  // set as for a normal load of a present key
    EXPECT_EQ(model.record->Name, "default");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error on load Tests.Storage.TestModel by key 'Tests.Storage.TestModel': "));
}

TEST_F(DataCommands, SaveCommandStoresUnderTheModelsKeyAndReportsARefusal) {
    Start start(store);
    TestModel model;
    model.record->Count = 5;
    auto save = start.container.Resolve<SaveDataCommand::Factory>().Create(model);
    std::optional<bool> result;
    save->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
    save->Execute();
    EXPECT_EQ(result, true);
    EXPECT_NE(store.GetString(kKey).find("\"Count\": 5"), std::string::npos);

    // A record written by an earlier start and not read in this one is left alone.
    Start later(store);
    // The store already holds Count 5 from the first Storage, but this command uses another
    // Storage that has not read it, hence the refusal.
    auto refused = later.container.Resolve<SaveDataCommand::Factory>().Create(model);
    refused->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
    refused->Execute();
    // The variable still held true from the first save, so false also proves that the refused
    // command completed.
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Not saving Tests.Storage.TestModel"));
}

TEST_F(DataCommands, CommandsMadeWithoutTheContainerReportTheMissingStorage) {
    TestModel model;
    // Built directly, so nothing injects a storage. The command must still complete, or a caller
    // waiting for Completed would never continue.
    LoadDataCommand load(model);
    std::optional<bool> result;
    load.Completed.Subscribe([&](ICommand&, bool r) { result = r; });
    load.Execute();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadDataCommand(Tests.Storage.TestModel) has no storage"));
}
