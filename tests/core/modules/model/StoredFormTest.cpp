/*
 * Pins down the exact text that a profile and the game data leave in the preference store, and
 * what a load makes of partial, foreign and unreadable text. A test may build several AppStart
 * objects over the fixture's one store; each stands for one start of the application, so a second
 * start shows what survived the first. The order is to bind the model, install, run its loader and
 * only then look at the data. Records are either seeded as raw text before the load or produced by
 * an earlier save.
 */
#include "ModelTestSupport.h"

#include "core/modules/model/CoinsCurrency.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>

using namespace varno;
using engine::LogLevel;
using model_test::AppStart;
using model_test::TestStick;

namespace {

// The record's key is the model's full name, so renaming that constant would orphan stored
// profiles. The parse error test spells the same key out.
const std::string kUserKey(User::FullName);

// The members of a fresh profile up to its item lists; the lists and FailsCount follow.
constexpr const char* kFreshHead =
    "{\n"
    "  \"CurrentTimeBonus\": {\n"
    "    \"AddPercentes\": 0.0,\n"
    "    \"EndTime\": 0\n"
    "  },\n"
    "  \"IsBonusTimeActive\": {\n"
    "    \"Value\": false,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"CurrentLevelNumber\": 1,\n"
    "  \"CurrentLevelIndex\": {\n"
    "    \"Value\": 0,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"CurrentSubLevel\": {\n"
    "    \"Value\": 0,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"AttemptsLevel\": -1,\n"
    "  \"AttemptsCount\": 0,\n"
    "  \"PlayTime\": 0.0,\n"
    "  \"FirstBonusTimeReceived\": false,\n"
    "  \"SoundEnabled\": true,\n"
    "  \"VibrationEnabled\": true,\n";

// The engine is declared first, so it outlives the log capture and the store. The starts are
// locals of the test bodies and are gone before any of the three.
struct StoredForm : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    engine::PreferenceStore store;

    // Stored items are resolved by their "$type" text and an unknown one fails the whole load, so
    // the test classes are registered before any start runs.
    void SetUp() override { model_test::RegisterTestItems(); }

    // A start that binds and loads a profile; the start stays alive with the test.
    User& LoadUser(std::unique_ptr<AppStart>& start, bool expectedResult = true) {
        // Passing a pointer that already holds a start would destroy that start, so tests with two
        // starts keep two pointers.
        start = std::make_unique<AppStart>(store);
        User& user = start->Bind<User>();
        start->Install();
        // A non-fatal check, because ASSERT macros only work in functions that return void.
        EXPECT_EQ(model_test::Run(user.GetLoader()), expectedResult);
        return user;
    }
};

}  // namespace

TEST_F(StoredForm, AFreshProfileIsStoredExactlySoWithItsCoinsFromTheFirstStart) {
    // Compared as a whole, so member order, two-space indentation and the ".0" on whole
    // floating-point numbers all belong to the stored form. The coins carry their amount twice,
    // inside ReactiveValue and as Value.
    const std::string fresh = std::string(kFreshHead) +
                              "  \"Items\": [\n"
                              "    {\n"
                              "      \"$type\": \"Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, "
                              "Varno.Core.Modules\",\n"
                              "      \"Id\": \"Coins\",\n"
                              "      \"IsEquipable\": false,\n"
                              "      \"ReactiveValue\": {\n"
                              "        \"Value\": 0.0,\n"
                              "        \"HasValue\": true\n"
                              "      },\n"
                              "      \"Value\": 0.0\n"
                              "    }\n"
                              "  ],\n"
                              "  \"EquippedItems\": [],\n"
                              "  \"FailsCount\": 0\n"
                              "}";
    std::unique_ptr<AppStart> start;
    User& user = LoadUser(start);
    // The first load writes the defaults, reads them back (which adds the coins item) and
    // stores the loaded form, so the store matches the profile from the first start on.
    EXPECT_EQ(store.GetString(kUserKey), fresh);
    // Stays true although the load has already written a record: the flag tells what this start
    // found, not what the store holds now.
    EXPECT_TRUE(user.JustCreate());
    user.Save();
    EXPECT_EQ(store.GetString(kUserKey), fresh);
}

TEST_F(StoredForm, TheNextStartFindsTheRecordAndIsNotJustCreated) {
    std::unique_ptr<AppStart> first, second;
    User& before = LoadUser(first);
    EXPECT_TRUE(before.JustCreate());
    before.SetCoinsCount(12);
    // A plain field assignment, which reaches the store only with the Save below.
    before.Data().CurrentLevelNumber = 4;
    before.Data().CurrentLevelIndex.SetValue(3);
    before.Save();

    // The first start is still alive here. The second learns of the changes through the shared
    // store alone.
    User& after = LoadUser(second);
    EXPECT_FALSE(after.JustCreate());
    EXPECT_EQ(after.CoinsCount(), 12.0);
    EXPECT_EQ(after.Data().CurrentLevelNumber, 4);
    EXPECT_EQ(after.Data().CurrentLevelIndex.Value(), 3);
    // The stored coins are not joined by a second, default coins item.
    EXPECT_EQ(after.Data().Items().size(), 1u);
}

TEST_F(StoredForm, StoredCoinsOf150ReachCoinsCountAndItsReactiveView) {
    // The coins have no ReactiveValue here, so Value alone must feed the count, the reactive view
    // and the item. The whole number 150 is accepted for a floating-point member.
    store.SetString(kUserKey, R"({"Items": [{"$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Varno.Core.Modules",
                                             "Id": "Coins", "Value": 150}]})");
    std::unique_ptr<AppStart> start;
    User& user = LoadUser(start);
    EXPECT_EQ(user.CoinsCount(), 150.0);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 150.0);
    EXPECT_EQ(user.GetItem<CoinsCurrency>()->ReactiveValue().Value(), 150.0);
    EXPECT_EQ(user.Data().Items().size(), 1u);
}

TEST_F(StoredForm, ExtraMembersAreIgnoredAndFailsCountIsNotReadBack) {
    // CurrentSubLevel comes without HasValue and is still read as 2. FailsCount is written on each
    // save, yet the 7 given here must come back as 0.
    store.SetString(kUserKey, R"({"NotAMember": {"x": [1, 2]}, "CurrentLevelNumber": 9, "FailsCount": 7,
                                  "Id": "player-1", "PlayTime": 0.1, "CurrentSubLevel": {"Value": 2}})");
    std::unique_ptr<AppStart> start;
    User& user = LoadUser(start);
    EXPECT_EQ(user.Data().CurrentLevelNumber, 9);
    EXPECT_EQ(user.Data().CurrentSubLevel.Value(), 2);
    EXPECT_EQ(user.Data().FailsCount(), 0);
    EXPECT_EQ(user.Data().Id, "player-1");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Error on load"));

    user.Save();
    const std::string stored = store.GetString(kUserKey);
    // Id, which a fresh profile leaves out, is written directly before PlayTime. PlayTime must
    // return as 0.1 and not as a longer run of digits.
    EXPECT_NE(stored.find("\"Id\": \"player-1\",\n  \"PlayTime\": 0.1,"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("NotAMember"), std::string::npos);
}

TEST_F(StoredForm, TextThatIsNotJsonFailsWithTheErrorLineAndTheProfileStaysAtItsDefaults) {
    store.SetString(kUserKey, "<profile>");
    std::unique_ptr<AppStart> start;
    // The loader reports false here, and the start and its User remain in use afterwards.
    User& user = LoadUser(start, false);

    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(errors[0].rfind("Error on load Modules.Core.Modules.Scripts.Model.User.User by key "
                              "'Modules.Core.Modules.Scripts.Model.User.User': JSON parse error",
                              0),
              0u)
        << errors[0];
    EXPECT_NE(errors[0].find("\r\nvarno::engine::JsonError while parsing the stored text"), std::string::npos);
    // A record was found, even if it could not be read, so this is not a fresh profile.
    EXPECT_FALSE(user.JustCreate());
    EXPECT_EQ(user.Data().CurrentLevelNumber, 1);
    // Not even the coins are there, since they come from reading a record back and that failed.
    // CoinsCount answers 0 without them.
    EXPECT_TRUE(user.Data().Items().empty());
    EXPECT_EQ(user.CoinsCount(), 0.0);

    // Still usable: the coins come when they are first set, and the reactive view follows.
    user.SetCoinsCount(5);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 5.0);
}

TEST_F(StoredForm, AnItemOfAnUnknownClassFailsTheLoad) {
    // The valid level number stands before the bad item, so a load that filled the profile member
    // by member would leave 3 behind.
    store.SetString(kUserKey, R"({"CurrentLevelNumber": 3, "Items": [{"$type": "Game.Items.Gem, Game", "Value": 1}]})");
    std::unique_ptr<AppStart> start;
    User& user = LoadUser(start, false);
    EXPECT_EQ(user.Data().CurrentLevelNumber, 1);  // nothing of the record is half-taken
    // The message walks inwards: the member, the element's index, then the cause.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Member 'Items': Element 0: Unknown \"$type\" 'Game.Items.Gem, Game'"));
}

TEST_F(StoredForm, AnEquippedStickIsWrittenTwiceAndReadBackAsASeparateObject) {
    std::unique_ptr<AppStart> first, second;
    User& user = LoadUser(first);
    // With its default arguments AddItem also equips the stick, so one object sits in both lists.
    user.AddItem(std::make_shared<TestStick>("stick_red"));
    user.Save();

    const std::string stickObject =
        "    {\n"
        "      \"$type\": \"Tests.Items.TestStick, Tests.Content\",\n"
        "      \"Id\": \"stick_red\",\n"
        "      \"IsEquipable\": true,\n"
        "      \"ReactiveValue\": {\n"
        "        \"Value\": 1.0,\n"
        "        \"HasValue\": true\n"
        "      },\n"
        "      \"Value\": 1.0\n"
        "    }\n";
    const std::string stored = store.GetString(kUserKey);
    // The leading brace closes the entry before the stick. The match therefore needs the stick
    // last in Items, after another item, and alone in EquippedItems.
    EXPECT_NE(stored.find("    },\n" + stickObject + "  ],\n  \"EquippedItems\": [\n" + stickObject + "  ],\n"),
              std::string::npos)
        << stored;

    User& again = LoadUser(second);
    auto owned = again.GetItem<TestStick>();
    auto equipped = again.GetEquippedItem<TestStick>();
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(equipped, nullptr);
    // The text holds two objects, so the load builds two. Across the lists, items must be compared
    // by id and not by pointer, as IsEquippedItem does.
    EXPECT_NE(owned, equipped);
    EXPECT_TRUE(again.IsEquippedItem(*owned));
    EXPECT_EQ(equipped->Value(), 1.0);
}

TEST_F(StoredForm, AnItemWithoutIdLeavesTheMemberOut) {
    TestStick stick;
    engine::Json json = engine::Json::object();
    // The stick is built without an id. The member must be missing altogether, not written as null
    // or as empty text.
    stick.ToJson(json);
    EXPECT_EQ(engine::DumpJson(json).find("Id"), std::string::npos);
}

TEST_F(StoredForm, GameDataIsStoredUnderItsModelsFullName) {
    AppStart start(store);
    GameDataModel& model = start.Bind<GameDataModel>();
    start.Install();
    ASSERT_EQ(model_test::Run(model.GetLoader()), true);
    // Deliberately unsorted, to show that the order of the indexes survives storing and loading.
    model.Data().FinishPersonIndexes = {2, 0, 1};
    model.Save();
    EXPECT_EQ(store.GetString("Modules.Core.Modules.Scripts.Model.GameData.GameDataModel"),
              "{\n  \"FinishPersonIndexes\": [\n    2,\n    0,\n    1\n  ]\n}");

    AppStart next(store);
    GameDataModel& again = next.Bind<GameDataModel>();
    next.Install();
    ASSERT_EQ(model_test::Run(again.GetLoader()), true);
    EXPECT_EQ(again.Data().FinishPersonIndexes, (std::vector<int>{2, 0, 1}));
}
