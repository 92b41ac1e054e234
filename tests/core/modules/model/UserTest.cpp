/*
 * Exercises a loaded User: its coins and their reactive view, adding, decreasing and finding
 * items, equipping with its events, counting attempts, and the timed bonus. The fixture gives each
 * test its own store and a fresh profile that owns only coins at 0. Item rules differ in what they
 * match, the id, the exact class or both, and the tests keep these cases apart. Equip events are
 * recorded as text so that their order is checked too. The bonus depends on two clocks, a
 * replaceable UTC time and the engine's own running time, which the tests move separately.
 */
#include "ModelTestSupport.h"

#include "core/modules/model/CoinsCurrency.h"
#include "core/modules/model/CrystalsCurrency.h"
#include "core/modules/model/User.h"

#include "engine/debug/Log.h"
#include "engine/reactive/ReactiveScheduler.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno;
using model_test::TestFilling;
using model_test::TestStick;

namespace {

// A loaded profile over an in-memory store.
struct Profile : ::testing::Test {
    // Members are built in the order they are declared: app needs the store and user is bound
    // through app, so these lines cannot be reordered.
    engine::Engine engine;
    engine::LogCapture log;
    engine::PreferenceStore store;
    model_test::AppStart app{store};
    User& user = app.Bind<User>();

    void SetUp() override {
        model_test::RegisterTestItems();
        app.Install();
        // A fatal failure in SetUp keeps the test body from running on a profile that was not
        // loaded.
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
    }
    // Keeps list order and duplicates, since both matter to the equip tests.
    std::vector<std::string> EquippedIds() const {
        std::vector<std::string> ids;
        for (const auto& item : user.Data().EquippedItems()) ids.push_back(item->Id().value_or("<none>"));
        return ids;
    }
};

// A subclass is not its base class for the exact-class look-ups.
class BonusCoins final : public CoinsCurrency {};

// Records the equip events as text.
struct EquipJournal {
    std::vector<std::string> lines;
    // A null item reads "none" and an item without an id reads "?", so the two cases stay distinct
    // in the journal.
    static std::string Name(const std::shared_ptr<IItem>& item) { return item ? item->Id().value_or("?") : "none"; }
    // The callbacks keep this journal's address, so it must stay in place while events can fire.
    // Tests call this after their set-up steps when those events should not be recorded.
    void Watch(User& user) {
        user.EventItemEquiped.Subscribe([this](std::shared_ptr<IItem> i) { lines.push_back("equip " + Name(i)); });
        user.EventItemUnequiped.Subscribe([this](std::shared_ptr<IItem> i) { lines.push_back("unequip " + Name(i)); });
        // Receives the item that was equipped before and the one that replaced it.
        user.EventEquipedItemChanged.Subscribe([this](std::shared_ptr<IItem> p, std::shared_ptr<IItem> c) {
            lines.push_back("changed " + Name(p) + " -> " + Name(c));
        });
    }
};

}  // namespace

TEST_F(Profile, AFreshProfileOwnsExactlyTheCoinsAtZero) {
    EXPECT_TRUE(user.JustCreate());
    ASSERT_EQ(user.Data().Items().size(), 1u);
    auto coins = user.GetItem<CoinsCurrency>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Id(), "Coins");
    EXPECT_EQ(coins->Value(), 0.0);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 0.0);
    EXPECT_TRUE(user.Data().EquippedItems().empty());
}

TEST_F(Profile, CoinsCountReachesItsReactiveViewAtOnce) {
    std::vector<double> seen;
    // Subscribing delivers the current value at once, which is the leading 0 in the expected list.
    // The 150 and the 90 follow from the two changes.
    auto subscription = user.CoinsCountReactive().Subscribe([&](double v) { seen.push_back(v); });
    user.SetCoinsCount(150);
    EXPECT_EQ(user.CoinsCount(), 150.0);
    EXPECT_EQ(user.CoinsCountReactive().Value(), 150.0);
    user.GetItem<CoinsCurrency>()->SetValue(90);  // changes through the item itself count too
    EXPECT_EQ(seen, (std::vector<double>{0, 150, 90}));
}

TEST_F(Profile, AddItemGrowsTheOwnedItemOfTheSameIdOfAnyClass) {
    auto stick = std::make_shared<TestStick>("stick_a", 1);
    user.AddItem(stick, false);
    auto again = std::make_shared<TestFilling>("stick_a", 2);  // same id, other class
    user.AddItem(again, false);

    ASSERT_EQ(user.Data().Items().size(), 2u);  // coins and the first stick only
    EXPECT_EQ(user.Data().Items()[1], stick);
    // The first stick's 1 plus the filling's 2. The second object only lends its value and does
    // not enter the list.
    EXPECT_EQ(stick->Value(), 3.0);
    EXPECT_EQ(user.GetItem<TestFilling>(), nullptr);

    user.AddItem(std::make_shared<CoinsCurrency>(), false);  // adds 0 to the owned coins
    EXPECT_EQ(user.GetItems<CoinsCurrency>().size(), 1u);
}

TEST_F(Profile, DecreaseItemHasNoLowerBoundAndNeedsTheExactClass) {
    user.SetCoinsCount(10);
    CoinsCurrency spend;
    spend.SetValue(25);
    user.DecreaseItem(spend);
    // 10 - 25 = -15, and the item stays in the list with its negative value.
    EXPECT_EQ(user.CoinsCount(), -15.0);
    EXPECT_EQ(user.Data().Items().size(), 1u);

    // Inherits the "Coins" id but is another class. Unlike AddItem, which goes by the id alone,
    // DecreaseItem leaves the owned coins untouched.
    BonusCoins sameIdOtherClass;
    sameIdOtherClass.SetValue(5);
    user.DecreaseItem(sameIdOtherClass);
    EXPECT_EQ(user.CoinsCount(), -15.0);

    TestStick missing("nothing", 1);
    user.DecreaseItem(missing);  // nothing to decrease: nothing happens
    EXPECT_EQ(user.Data().Items().size(), 1u);
}

TEST_F(Profile, LookUpsByClassAreExactAndByIdAreOrdinal) {
    auto bonus = std::make_shared<BonusCoins>();
    // Needs an id of its own: with the inherited "Coins", AddItem would grow the owned coins
    // instead of adding this object.
    bonus->SetId("BonusCoins");
    user.AddItem(bonus);
    auto crystals = std::make_shared<CrystalsCurrency>();
    crystals->SetId("Crystals");
    user.AddItem(crystals);

    EXPECT_NE(user.GetItem<CoinsCurrency>(), bonus);
    EXPECT_EQ(user.GetItem<BonusCoins>(), bonus);
    EXPECT_EQ(user.GetItems<CoinsCurrency>().size(), 1u);
    EXPECT_EQ(user.GetItem("BonusCoins"), bonus);
    EXPECT_EQ(user.GetItem("bonuscoins"), nullptr);
    EXPECT_EQ(user.GetItem(""), nullptr);
    // An owned item of the class is returned as it is, and a new one is made only when none
    // exists, as with the stick below.
    EXPECT_EQ(user.GetOrCreateItem<CrystalsCurrency>(), crystals);

    auto sticks = user.GetItems<TestStick>();
    EXPECT_TRUE(sticks.empty());
    auto made = user.GetOrCreateItem<TestStick>();
    // An item made on demand starts at 0 and joins the owned items, so the next look-up finds the
    // same object.
    EXPECT_EQ(made->Value(), 0.0);
    EXPECT_EQ(user.GetItem<TestStick>(), made);
}

TEST_F(Profile, AddingAnEquipableItemEquipsItInPlaceOfItsClass) {
    EquipJournal journal;
    journal.Watch(user);
    auto first = std::make_shared<TestStick>("stick_a");
    auto second = std::make_shared<TestStick>("stick_b");
    auto filling = std::make_shared<TestFilling>("filling_a");
    user.AddItem(first);
    user.AddItem(filling);
    user.AddItem(second);
    user.AddItem(std::make_shared<TestStick>("stick_c"), true, false);  // keeps stick_b equipped

    // stick_a goes in first and filling_a joins it, being another class. stick_b then removes
    // stick_a and lands at the end, and stick_c is appended beside it because its last argument is
    // false.
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"filling_a", "stick_b", "stick_c"}));
    // A "changed" line appears only when one item replaces another, and it comes after the unequip
    // and equip lines. stick_c replaces nothing and so gives a plain "equip".
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"equip stick_a", "equip filling_a", "unequip stick_a",
                                                       "equip stick_b", "changed stick_a -> stick_b",
                                                       "equip stick_c"}));
    EXPECT_TRUE(user.IsEquippedItem(TestStick("stick_b")));  // by id, any object
    EXPECT_FALSE(user.IsEquippedItem(*first));
    // Two sticks are equipped by now, and the look-up gives the one that stands first in the list.
    EXPECT_EQ(user.GetEquippedItem<TestStick>(), second);
    EXPECT_EQ(user.GetEquippedItem(typeid(TestFilling)), filling);
    EXPECT_EQ(user.GetEquippedItem<CoinsCurrency>(), nullptr);
}

TEST_F(Profile, EquipFormsDifferInUnequippingTheSameClass) {
    auto stick = std::make_shared<TestStick>("stick_a");
    // The false keeps the stick owned but not equipped, so the equipping below starts from an
    // empty list.
    user.AddItem(stick, false);
    EquipJournal journal;
    journal.Watch(user);

    // By id the default keeps what is equipped, so the same item goes in twice.
    user.EquipItem("stick_a");
    user.EquipItem(std::string("stick_a"));
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"stick_a", "stick_a"}));

    // By object the default unequips the class first: every copy goes, one comes back, and
    // all three events name the same item.
    journal.lines.clear();
    user.EquipItem(stick);
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"stick_a"}));
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"unequip stick_a", "equip stick_a", "changed stick_a -> stick_a"}));

    journal.lines.clear();
    // Blank ids, an id that is not owned and a null item are all ignored without an event.
    for (const char* blank : {"", "   ", "\t\n"}) user.EquipItem(blank);
    user.EquipItem("not owned");
    user.EquipItem(std::shared_ptr<IItem>());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Profile, UnequipRemovesEveryCopyAndNamesTheOwnedItem) {
    auto stick = std::make_shared<TestStick>("stick_a");
    user.AddItem(stick, false);
    user.EquipItem("stick_a");
    user.EquipItem("stick_a");
    // Pushed straight into the list, so no equip event is raised and the owned items do not know
    // it.
    user.Data().EquippedItems().push_back(std::make_shared<TestStick>("stray"));  // equipped, not owned

    EquipJournal journal;
    journal.Watch(user);
    user.UnequipItem("stick_a");
    user.UnequipItem(user.Data().EquippedItems().front());  // the stray one
    user.UnequipItem(std::shared_ptr<IItem>());
    EXPECT_TRUE(user.Data().EquippedItems().empty());
    // Two copies of stick_a go with a single event. The event carries the owned item of that id,
    // so the stray, which nobody owns, is reported as a null item. The null argument adds no line.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"unequip stick_a", "unequip none"}));
}

TEST_F(Profile, IncAttemptsCountCountsPerLevelIndexAndSavesEachTime) {
    struct Step {
        int levelIndex;
        int expectedCount;
    };
    // The count restarts at 1 whenever the index differs from the one counted last. A fresh
    // profile holds -1 there, so index 0 begins at 1. Returning from 4 to 0 also gives 1, because
    // the earlier three attempts are not remembered.
    const Step steps[] = {{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {0, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.levelIndex);
        user.Data().CurrentLevelIndex.SetValue(step.levelIndex);
        user.IncAttemptsCount();
        EXPECT_EQ(user.Data().AttemptsLevel, step.levelIndex);
        EXPECT_EQ(user.Data().AttemptsCount, step.expectedCount);
        // No Save is called here, so the text can only come from IncAttemptsCount itself.
        const std::string stored = store.GetString(User::FullName);
        EXPECT_NE(stored.find("\"AttemptsCount\": " + std::to_string(step.expectedCount) + ","), std::string::npos);
        EXPECT_NE(stored.find("\"AttemptsLevel\": " + std::to_string(step.levelIndex) + ","), std::string::npos);
    }
}

TEST_F(Profile, WithoutARunningBonusTheMultiplierIsZero) {
    const UserModel& data = user.Data();
    EXPECT_FALSE(data.GetIsBonusTimeActive());
    EXPECT_FALSE(user.Data().IsBonusTimeActive().Value());
    // Zero, not one, stands for "no bonus", so the multiplier cannot be applied blindly.
    // GetTotalBonusTime still returns the full 10.
    EXPECT_EQ(data.GetBonusMultiplier(), 0.0f);
    EXPECT_EQ(data.GetBonusTime(10), 0.0f);
    EXPECT_EQ(data.GetTotalBonusTime(10), 10.0f);
    EXPECT_EQ(data.GetBonusTimeLeft(), Ticks::zero());
}

TEST_F(Profile, ARunningBonusScalesTimeAndEndsOnTheOnceASecondCheck) {
    // Must be in place before SetBonusTime, because the bonus's end is worked out from the current
    // UTC time.
    model_test::FixedUtcNow clock(UtcClock::ToTicks(std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}));
    UserModel& data = user.Data();
    // 150 percent for 60 seconds: the multiplier is 1.5, ten seconds earn 5 extra, and the total
    // is 15. Only the 50 above the full hundred is stored.
    data.SetBonusTime(150, 60);

    EXPECT_TRUE(data.FirstBonusTimeReceived);
    EXPECT_TRUE(data.IsBonusTimeActive().Value());
    EXPECT_FLOAT_EQ(data.GetBonusMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(data.GetBonusTime(10), 5.0f);
    EXPECT_FLOAT_EQ(data.GetTotalBonusTime(10), 15.0f);
    EXPECT_EQ(data.GetBonusTimeLeft(), std::chrono::seconds(60));
    user.Save();
    // The end is stored in ticks of 100 nanoseconds: 60 seconds times 10,000,000 is 600,000,000.
    EXPECT_NE(store.GetString(User::FullName)
                  .find("\"AddPercentes\": 50.0,\n    \"EndTime\": " + std::to_string(clock.Now() + 600'000'000)),
              std::string::npos);

    auto& scheduler = engine.Get<engine::ReactiveScheduler>();
    EXPECT_EQ(scheduler.TimerCount(), 1u);
    // The UTC time decides whether the bonus is over, but the check runs on engine time. Both have
    // to move, and 1.5 engine seconds leave room for one check. At 59 seconds the bonus still
    // runs; at 61 it has ended.
    clock.AdvanceSeconds(59);
    engine.RunSeconds(1.5);
    EXPECT_TRUE(data.IsBonusTimeActive().Value());
    clock.AdvanceSeconds(2);
    engine.RunSeconds(1.5);
    EXPECT_FALSE(data.IsBonusTimeActive().Value());
    EXPECT_EQ(data.GetBonusMultiplier(), 0.0f);
    EXPECT_EQ(scheduler.TimerCount(), 0u);  // the check stops with the bonus
}

TEST_F(Profile, ABonusStoredAsRunningIsPickedUpByTheLoad) {
    model_test::FixedUtcNow clock(UtcClock::ToTicks(std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}));
    user.Data().SetBonusTime(200, 30);
    user.Save();

    // The clock has not moved since the save, so all 30 seconds remain when the second start loads
    // the record.
    model_test::AppStart next(store);
    User& again = next.Bind<User>();
    next.Install();
    ASSERT_EQ(model_test::Run(again.GetLoader()), true);
    EXPECT_TRUE(again.Data().IsBonusTimeActive().Value());
    EXPECT_FLOAT_EQ(again.Data().GetBonusMultiplier(), 2.0f);
}
