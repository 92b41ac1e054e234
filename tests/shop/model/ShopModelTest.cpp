/*
 * Checks four parts of the shop's model: the grant of default items, the choice of the next album
 * entry, the module's buy and equip operations, and the building of a configuration from JSON. The
 * tests of the first two parts fill the shared config, and a strategy where they need one, before
 * Start loads the profile, because user is null until then. They then act through an installer,
 * strategy or module and read the result back from the user, the shop data or the stored text. The
 * album lookups and the JSON test need no profile and work on configurations alone.
 */
#include "tests/shop/ShopTestSupport.h"

#include "core/modules/rewards/RewardsAssetTypes.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/math/Random.h"
#include "shop/model/DefaultItemsInstaller.h"
#include "shop/model/NextAlbumItemConfig.h"
#include "shop/model/ShopInstaller.h"

#include <gtest/gtest.h>

#include <set>

using namespace varno;
using namespace shop_test;

namespace {

// A null item and an item without an id both come back as "none", so a test can compare strings
// without a null check; no test item may use that id.
std::string EquippedId(const User& user, std::type_index type) {
    auto item = user.GetEquippedItem(type);
    return item && item->Id() ? *item->Id() : std::string("none");
}

// ---- default items ---------------------------------------------------------------------

struct DefaultItems : ShopFixture {
    // Makes a new installer on each call, so a test can change the tabs and grant again to the
    // same profile. Call it after Start, which finishes the container that Inject draws on.
    void Grant() {
        DefaultItemsInstaller installer;
        installer.Inject(app);
        installer.Initialize();
    }
};

TEST_F(DefaultItems, ANewProfileOwnsEveryDefaultAndWearsTheFirstOfEachClass) {
    // The paid stick_x stands ahead of the defaults, so equipping the first entry of the tab
    // instead of its first default would show up. The lemon belongs to another class and has to be
    // worn alongside A.
    config->m_tabs = {Plain({Skin("stick_x", 50), Skin("A", 0, ShopPriceType::Free, true),
                             Skin("B", 0, ShopPriceType::Free, true)}),
                      Plain({Skin<FillingConfig>("lemon", 0, ShopPriceType::Free, true)})};
    Start();
    Grant();
    EXPECT_NE(user->GetItem("A"), nullptr);
    EXPECT_NE(user->GetItem("B"), nullptr);
    EXPECT_EQ(user->GetItem("stick_x"), nullptr);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "A");
    EXPECT_EQ(EquippedId(*user, typeid(TestFilling)), "lemon");
    // The quotes make the search match a whole JSON string and not part of a longer id.
    EXPECT_TRUE(Saved("\"lemon\""));
}

TEST_F(DefaultItems, ADefaultAddedLaterIsGrantedWithoutChangingWhatIsWorn) {
    config->m_tabs = {Plain({Skin("A", 0, ShopPriceType::Free, true), Skin("C", 10)})};
    Start();
    Grant();
    // C is equipped without being added to the owned items, which is why the final count leaves it
    // out.
    user->EquipItem(std::shared_ptr<IItem>(Skin("C")->GetRewardItem()), true);
    user->Save();  // the grant starts from the stored profile
    // Only D is new here. A is listed again to show that a default already owned is not added
    // twice: the count at the end stays at two.
    config->m_tabs = {Plain({Skin("A", 0, ShopPriceType::Free, true), Skin("C", 10), Skin("D", 0, ShopPriceType::Free, true)})};
    Grant();
    EXPECT_NE(user->GetItem("D"), nullptr);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "C");
    EXPECT_EQ(user->GetItems<TestStick>().size(), 2u);  // A and D; C was only equipped
}

// ---- strategies ------------------------------------------------------------------------

struct Strategies : ShopFixture {
    std::string Next(const AlbumItemsConfig& album) {
        auto entry = config->GetNextAlbumItemConfig()->GetNextAlbumItem(album);
        return entry ? entry->ShopItemConfig()->Id() : std::string("none");
    }
    // Adds a fresh item that shares nothing but its id with the album's entry, so the strategies
    // have to recognise ownership by id and not by instance.
    void Own(const std::string& id) { user->AddItem(Skin(id)->GetRewardItem(), false, false); }
};

TEST_F(Strategies, OrderedRandomOffersTheLowestGroupFirstSkippingOwnedAndFreeEntries) {
    strategy = std::make_shared<OrderedRandomNextAlbumItemConfig>();
    // Group 0 holds five entries, of which a, b and c can be offered; late is listed first but
    // belongs to group 1. The price of c is 0 as well, yet its type is Rewarded, so it is the type
    // and not the price that rules an entry out.
    auto album = Album({{Skin("late"), 1}, {Skin("a"), 0}, {Skin("free", 0, ShopPriceType::Free), 0},
                        {Skin("b"), 0}, {Skin("owned"), 0}, {Skin("c", 0, ShopPriceType::Rewarded), 0}});
    Start();
    Own("owned");
    // The seed makes a run repeatable, but the checks accept a, b and c in any order and do not
    // depend on the sequence it yields.
    engine::Random::InitState(7);
    std::set<std::string> firstGroup;
    for (int i = 0; i < 3; ++i) {
        std::string next = Next(*album);
        ASSERT_TRUE(next == "a" || next == "b" || next == "c") << next;
        ASSERT_FALSE(firstGroup.count(next)) << "offered twice: " << next;
        firstGroup.insert(next);
        // Owning the answer takes it out of the next draw. Three rounds, say b, c, a, use up group
        // 0, and only then may late be offered.
        Own(next);
    }
    EXPECT_EQ(Next(*album), "late");
    Own("late");
    // Only the free entry is left: an album with nothing to open.
    EXPECT_EQ(Next(*album), "none");
}

TEST_F(Strategies, OrderedFollowsAlbumIndexAndAnswersNoneAtItsEnd) {
    strategy = std::make_shared<OrderedNextAlbumItemConfig>();
    // The entries are listed out of order, so a strategy that went by position would answer
    // "second" at index 0.
    auto album = Album({{Skin("second"), 1}, {Skin("first"), 0}, {Skin("third"), 2}});
    Start();
    EXPECT_EQ(Next(*album), "first");
    // GetConfig(0) finds the entry whose OpenIndex is 0, here the one at position 1. Applying it
    // moves AlbumIndex from 0 to 1 and also writes the record to the store, with no separate save.
    config->GetNextAlbumItemConfig()->ApplyAlbumItem(*album->GetConfig(0));
    EXPECT_EQ(shopData->Data().AlbumIndex, 1);
    EXPECT_NE(store.GetString(ShopDataModel::FullName).find("\"AlbumIndex\": 1"), std::string::npos);
    EXPECT_EQ(Next(*album), "second");
    // The highest OpenIndex is 2, so 3 is one past the end of the album.
    shopData->Data().AlbumIndex = 3;
    EXPECT_EQ(Next(*album), "none");
}

TEST(AlbumLookups, GroupsAreFoundByOpenIndexAndAMissingGroupIsAnError) {
    auto album = Album({{Skin("x"), 2}, {Skin("y"), 0}, {Skin("z"), 2}});
    // Both x and z have OpenIndex 2; the first in album order is returned.
    EXPECT_EQ(album->GetConfig(2)->ShopItemConfig()->Id(), "x");
    EXPECT_THROW(album->GetConfig(1), std::logic_error);
    // Leaves out y of group 0 and keeps x and z in album order, although no entry has OpenIndex 1
    // itself.
    auto available = album->GetAvailableConfigs(1);
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[1]->ShopItemConfig()->Id(), "z");
    ASSERT_EQ(album->Items().size(), 3u);
    EXPECT_EQ(album->Items()[1]->Id(), "y");
}

// ---- module operations -----------------------------------------------------------------

struct ShopOperations : ShopFixture {
    // Start runs before the module is added, so the module meets a finished container and a loaded
    // profile. A strategy set in a test body would come too late for Start to put it into the
    // config.
    void SetUp() override {
        ShopFixture::SetUp();
        Start();
        shop = AddModule<ShopModule>("ShopModule").GetComponent<ShopModule>();
    }
    ShopModule* shop = nullptr;
};

TEST_F(ShopOperations, BuyingChargesTheOwnedCoinsEquipsTheItemAndSaves) {
    user->SetCoinsCount(300);
    auto stick = Skin("stick_mint", 300);
    ASSERT_TRUE(shop->CanBuyItem(*stick));  // the exact price is enough
    shop->BuyItem(*stick);
    EXPECT_EQ(user->CoinsCount(), 0.0);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "stick_mint");
    EXPECT_TRUE(Saved("stick_mint"));
    EXPECT_FALSE(shop->CanBuyItem(*Skin("other", 0.5)));
}

TEST_F(ShopOperations, GettingEquippingAndUnequippingChangeNoCoins) {
    user->SetCoinsCount(10);
    // Each price exceeds the 10 coins held, so these operations must neither check nor charge it.
    auto a = Skin("a", 50);
    auto b = Skin("b", 50);
    shop->GetRewardItem(*a);
    shop->GetRewardItem(*b);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "b");
    shop->EquipItem(*a);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "a");
    // Equipping replaced the worn stick of the same class instead of adding a second record.
    EXPECT_EQ(user->Data().EquippedItems().size(), 1u);
    shop->UnequipItem(*a);
    EXPECT_EQ(EquippedId(*user, typeid(TestStick)), "none");
    EXPECT_EQ(user->CoinsCount(), 10.0);
}

TEST_F(ShopOperations, ClosingTheWindowHidesTheModuleAndAHiddenModuleNoLongerListens) {
    auto args = std::make_shared<ShopModule::ShowArgs>();
    shop->LoadAssets(args, {});
    shop->OnAssetsLoaded(true);
    shop->Show({});
    args->OnShopWindowClosed.Invoke();
    ASSERT_EQ(hideFactory.hidden.size(), 1u);
    EXPECT_EQ(hideFactory.hidden[0], shop);
    // The event only left a request in hideFactory, so the test hides the module itself. The
    // second event must then add no request, and the count stays at 1.
    shop->Hide();
    args->OnShopWindowClosed.Invoke();
    EXPECT_EQ(hideFactory.hidden.size(), 1u);
    EXPECT_TRUE(ShopModule::Validator().CanShow(nullptr));
}

// ---- content ---------------------------------------------------------------------------

TEST(ShopContent, TheConfigurationReadsTabsAlbumsAndItsStrategyFromContent) {
    // The types have to be registered before Create, which finds them by the "$type" names in the
    // JSON.
    RegisterRewardsAssetTypes();
    RegisterShopAssetTypes();
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<StickConfig>("TestStickShopItemConfig");
    // PriceType is given once by name and once as a number, and both forms must be read:
    // "Rewarded" for mint and 0, which is Free, for heart.
    auto made = factory.Create("ShopConfig", "Shop", engine::ParseJson(R"({
        "m_randomLoop": 3,
        "m_nextAlbumItemConfig": { "$type": "OrderedNextAlbumItemConfig", "name": "Ordered" },
        "m_tabs": [
          { "$type": "ShopItemsConfig", "name": "Sticks", "m_items": [
              { "$type": "TestStickShopItemConfig", "name": "mint", "Price": 150, "UnlockLevel": 3,
                "PriceType": "Rewarded", "Icon": "mint_icon" } ] },
          { "$type": "AlbumItemsConfig", "name": "Pieces", "m_items": [
              { "m_shopItemConfig": { "$type": "TestStickShopItemConfig", "name": "heart", "PriceType": 0 },
                "OpenIndex": 4 } ] } ] })"));
    auto shopConfig = std::dynamic_pointer_cast<ShopConfig>(made);
    ASSERT_NE(shopConfig, nullptr);
    EXPECT_EQ(shopConfig->RandomLoop(), 3);
    // The JSON sets no speed, so this is the default value.
    EXPECT_FLOAT_EQ(shopConfig->RandomSpeed(), 0.25f);
    ASSERT_EQ(shopConfig->TabsCount(), 2);
    // With two tabs the valid indices are 0 and 1; an index outside them on either side gives null
    // and does not throw.
    EXPECT_EQ(shopConfig->GetTabConfig(2), nullptr);
    EXPECT_EQ(shopConfig->GetTabConfig(-1), nullptr);
    auto* mint = dynamic_cast<AbstractShopItemConfig*>(shopConfig->GetTabConfig(0)->Items()[0].get());
    ASSERT_NE(mint, nullptr);
    EXPECT_EQ(mint->Price, 150);
    EXPECT_EQ(mint->UnlockLevel, 3);
    EXPECT_EQ(mint->PriceType, ShopPriceType::Rewarded);
    EXPECT_TRUE(mint->CanEquip());
    auto* album = dynamic_cast<AlbumItemsConfig*>(shopConfig->GetTabConfig(1));
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(album->IsAlbum());
    EXPECT_EQ(album->AlbumItemConfigs()[0]->OpenIndex, 4);
    EXPECT_EQ(album->AlbumItemConfigs()[0]->ShopItemConfig()->PriceType, ShopPriceType::Free);
    // A null tab is refused while the configuration is being built, so it never becomes part of a
    // ShopConfig.
    EXPECT_THROW(factory.Create("ShopConfig", "Bad", engine::ParseJson(R"({ "m_tabs": [ null ] })")),
                 engine::ConfigAssetError);
}

}  // namespace
