/*
 * Checks the rules for saving models to a preference store and loading them back. Save writes
 * indented JSON under a key; Load parses the text, reads it into a new record and hands that to
 * the model, and an error line names the step that failed. Two rules protect stored data:
 * unreadable text is copied to a side key, and Save refuses to replace a record left by an earlier
 * run until Load has been tried on it.
 */
#include "StorageTestSupport.h"

#include "core/storage/IPersistenceExtensions.h"
#include "core/storage/Storage.h"

#include "engine/debug/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace varno;
using engine::LogLevel;
using storage_test::TestModel;

namespace {

constexpr const char* kKey = "Tests.Storage.TestModel";

// The storage works on store, which is therefore declared first: built before it and destroyed
// after it. One log collects the lines of a whole test.
struct StorageFixture : ::testing::Test {
    engine::LogCapture log;
    engine::PreferenceStore store;  // in memory: never opened
    Storage storage{store};
    TestModel model;
};

}  // namespace

TEST(PersistenceKey, IsTheModelsFullClassName) {
    TestModel model;
    EXPECT_EQ(GetDefaultSaveKey(model), "Tests.Storage.TestModel");
}

TEST_F(StorageFixture, HasPropertyOnlyForANonEmptyText) {
    store.SetString("empty", "");
    store.SetString("text", "{}");
    // The key is present but holds an integer, and only text can be a record.
    store.SetInt("number", 3);
    EXPECT_FALSE(storage.HasProperty("missing"));
    EXPECT_FALSE(storage.HasProperty("empty"));
    EXPECT_FALSE(storage.HasProperty("number"));
    EXPECT_TRUE(storage.HasProperty("text"));
}

TEST_F(StorageFixture, SaveWritesIndentedTextAndLoadReplacesTheRecordWithTheStoredOne) {
    model.record->Name = "Ann";
    model.record->Count = 7;
    EXPECT_TRUE(storage.Save(model, kKey));
    EXPECT_EQ(store.GetString(kKey), "{\n  \"Name\": \"Ann\",\n  \"Count\": 7\n}");

    TestModel other;
    // Kept only to compare addresses; the load may free the old record, so this pointer must not
    // be dereferenced afterwards.
    const auto* before = other.record.get();
    EXPECT_TRUE(storage.Load(other, kKey));
    EXPECT_NE(other.record.get(), before);  // a new record, not the old one filled
    EXPECT_EQ(other.record->Name, "Ann");
    EXPECT_EQ(other.record->Count, 7);
}

TEST_F(StorageFixture, ReadingToleratesWhitespaceOrderAndUnknownMembers) {
    store.SetString(kKey, "\r\n {\"Extra\": {\"deep\": [1, 2]},\t\"Count\":3 ,\"Name\" : \"Bo\"}\n");
    EXPECT_TRUE(storage.Load(model, kKey));
    EXPECT_EQ(model.record->Name, "Bo");
    EXPECT_EQ(model.record->Count, 3);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Error on load"));
}

TEST_F(StorageFixture, UnreadableTextFailsWithTheErrorLineAndKeepsTheRecord) {
    struct Case {
        std::string text;
        const char* message;  // part of {2}
        const char* context;  // {3}
    };
    // Nests objects: a depth of 2 with member a would give {"a":{"a":1}}. Parsing has to cope with
    // 100000 levels, since the expected error comes from the later reading step.
    auto deep = [](const std::string& member) {
        const int depth = 100000;
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"" + member + "\":";
        return text + "1" + std::string(depth, '}');
    };
    // In the deep texts the outermost member decides: a is unknown, so nothing matches, while
    // Count is known but holds an object instead of a number.
    const Case cases[] = {
        {"not json", "parse error", "varno::engine::JsonError while parsing the stored text"},
        {"[1, 2]", "Expected an object", "varno::engine::JsonError while reading the record"},
        {R"({"Count": "many"})", "Member 'Count'", "varno::engine::JsonError while reading the record"},
        // Objects that parse but are not this record: read as defaults, they would be lost at the next save.
        {R"({"CoinsCount": "lots"})", "holds none of the record's members",
         "varno::engine::JsonError while reading the record"},
        {deep("a"), "holds none of the record's members", "varno::engine::JsonError while reading the record"},
        {deep("Count"), "Member 'Count'", "varno::engine::JsonError while reading the record"},
    };
    for (const auto& c : cases) {
        // Shortens the trace, as deep("a") yields 600001 characters: five to open and one to close
        // each of the 100000 levels, plus the 1.
        SCOPED_TRACE(c.text.substr(0, 40));
        // The log is shared by the whole loop; without this the second case would count two
        // errors.
        log.Clear();
        TestModel fresh;
        fresh.record->Name = "kept";
        store.SetString(kKey, c.text);

        EXPECT_FALSE(storage.Load(fresh, kKey));
        EXPECT_EQ(fresh.record->Name, "kept");
        EXPECT_EQ(fresh.recordWrites, 0);
        auto errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string prefix = "Error on load Tests.Storage.TestModel by key 'Tests.Storage.TestModel': ";
        EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        const std::string tail = std::string("\r\n") + c.context;
        // Protects the subtraction below: sizes are unsigned, so a line shorter than the tail
        // would give a huge start position and substr would throw.
        ASSERT_GE(errors[0].size(), tail.size());
        EXPECT_EQ(errors[0].substr(errors[0].size() - tail.size()), tail) << errors[0];
    }
}

TEST_F(StorageFixture, ARecordTheModelRejectsIsReportedWithItsStep) {
    // Creates and reads its record normally, then throws when it is handed over, so the failure
    // falls in the last step of Load.
    class Rejecting final : public varno::IPersistence {
    public:
        bool JustCreate() const override { return false; }
        void SetJustCreate(bool) override {}
        const engine::IJsonSerializable& Persistence() const override { return record; }
        void SetPersistence(std::unique_ptr<engine::IJsonSerializable>) override { throw InvalidCastError("no"); }
        std::unique_ptr<engine::IJsonSerializable> CreatePersistence() const override {
            return std::make_unique<storage_test::TestRecord>();
        }
        std::string_view FullClassName() const override { return "Tests.Rejecting"; }
        storage_test::TestRecord record;
    } rejecting;
    // An empty object passes the reading step although it holds no members, so the error can only
    // come from storing the record.
    store.SetString("r", "{}");
    EXPECT_FALSE(storage.Load(rejecting, "r"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error on load Tests.Rejecting by key 'r': no\r\n"
                                              "varno::InvalidCastError while storing the record in the data model"));
}

// The mend: an unreadable text is copied aside before anything can overwrite it.
TEST_F(StorageFixture, UnreadableTextIsKeptAsideOnceUnderANumberedKey) {
    store.SetString(kKey, "first damage");
    EXPECT_FALSE(storage.Load(model, kKey));
    EXPECT_EQ(store.GetString("Tests.Storage.TestModel.unreadable"), "first damage");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The unreadable record of Tests.Storage.TestModel by key "
                                                "'Tests.Storage.TestModel' is kept as "
                                                "'Tests.Storage.TestModel.unreadable'"));

    // The same text at the next start is not copied again.
    EXPECT_FALSE(storage.Load(model, kKey));
    EXPECT_FALSE(store.HasKey("Tests.Storage.TestModel.unreadable.2"));

    // Another damaged text gets the next free number; a key of another kind is skipped.
    store.SetInt("Tests.Storage.TestModel.unreadable.2", 5);
    store.SetString(kKey, "second damage");
    // The plain side key holds a different text and number 2 holds an integer, so the copy goes to
    // number 3.
    EXPECT_FALSE(storage.Load(model, kKey));
    EXPECT_EQ(store.GetString("Tests.Storage.TestModel.unreadable"), "first damage");
    EXPECT_EQ(store.GetInt("Tests.Storage.TestModel.unreadable.2"), 5);
    EXPECT_EQ(store.GetString("Tests.Storage.TestModel.unreadable.3"), "second damage");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is kept as 'Tests.Storage.TestModel.unreadable.3'"));
}

TEST_F(StorageFixture, NothingIsKeptAsideForAnAbsentRecord) {
    EXPECT_FALSE(storage.Load(model, kKey));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error on load Tests.Storage.TestModel"));
    // A missing record fails to load like a damaged one, but there is no text to rescue, so the
    // store must stay empty.
    EXPECT_EQ(store.Keys().size(), 0u);
}

// The mend: a record that exists is replaced only once this run has seen it.
TEST_F(StorageFixture, SaveRefusesToReplaceARecordThatWasNeverRead) {
    const std::string good = "{\"Name\": \"progress\", \"Count\": 42}";
    store.SetString(kKey, good);

    EXPECT_FALSE(storage.MayOverwrite(kKey));
    EXPECT_FALSE(storage.Save(model, kKey));
    EXPECT_EQ(store.GetString(kKey), good);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Not saving Tests.Storage.TestModel by key 'Tests.Storage.TestModel': "
                                           "the stored record was not read in this run"),
              1);

    // Reading the record lifts the block on this key, so the changed model can now be saved.
    EXPECT_TRUE(storage.Load(model, kKey));
    model.record->Count = 43;
    EXPECT_TRUE(storage.Save(model, kKey));
    EXPECT_NE(store.GetString(kKey).find("43"), std::string::npos);
}

TEST_F(StorageFixture, SaveWritesWhereNothingIsStoredOrTheUnreadableTextIsKeptAside) {
    store.SetString("empty", "");
    // Neither key holds a record that could be lost, so no Load is needed first.
    EXPECT_TRUE(storage.Save(model, "absent"));
    EXPECT_TRUE(storage.Save(model, "empty"));

    store.SetString(kKey, "damaged");
    EXPECT_FALSE(storage.Load(model, kKey));
    // The failed Load is enough to permit this save: the damaged text has already been copied, so
    // replacing it loses nothing.
    EXPECT_TRUE(storage.Save(model, kKey));
    EXPECT_EQ(store.GetString(kKey), "{\n  \"Name\": \"default\",\n  \"Count\": 0\n}");
    EXPECT_EQ(store.GetString("Tests.Storage.TestModel.unreadable"), "damaged");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Not saving"));
}
