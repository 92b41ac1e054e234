// The game's shop as its content describes it: the tabs, their items and prices, the
// defaults, and that every stick is a template the level can spawn.
#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "game/stick/StickShopItemConfig.h"
#include "tests/game/support/GameplayTestWorld.h"
#include "shop/model/ShopConfig.h"
#include "shop/model/ShopInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace varno;

namespace {

// The folder comes from a macro, and the JSON reads, the icon checks and the resource root set in
// SetUp share it, so they look at the same content.
const std::string kContent = ZAFFLE_CONTENT_SOURCE_DIR;

engine::Json ReadJson(const std::string& relative) {
    std::ifstream in(kContent + "/" + relative);
    return engine::Json::parse(in);
}

// Resources is reached through static calls, so what one test loads could carry over to the next.
// The fixture therefore resets it before loading and again in TearDown.
struct ShopContent : ::testing::Test {
    zaffle::test::GameplayTestWorld world;
    std::shared_ptr<ShopConfig> config;

    void SetUp() override {
        RegisterShopAssetTypes();
        engine::Resources::Reset();
        // The root goes in after the reset and before the load, which asks for ShopConfig by name
        // alone.
        engine::Resources::SetContentRoot(std::filesystem::path(kContent));
        config = engine::Resources::Load<ShopConfig>("ShopConfig");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use config
        // without checking it again.
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override { engine::Resources::Reset(); }
};

TEST_F(ShopContent, ThreeTabsOfAtLeastEightItemsWithOneFreeDefaultEachAndPricesOfAFewLevels) {
    ASSERT_EQ(config->TabsCount(), 3);
    EXPECT_TRUE(config->GetTabConfig(0)->IsAlbum());   // sticks: opened one at a time
    EXPECT_FALSE(config->GetTabConfig(1)->IsAlbum());  // fillings: picked and bought
    EXPECT_TRUE(config->GetTabConfig(2)->IsAlbum());   // piece fillings
    // Declared outside the tab loop, so an id that turns up in two different tabs fails too; the
    // defaults below are counted per tab.
    std::set<std::string> ids;
    for (int tab = 0; tab < config->TabsCount(); ++tab) {
        const auto items = config->GetTabConfig(tab)->Items();
        EXPECT_GE(items.size(), 8u) << "tab " << tab;
        int defaults = 0;
        for (const auto& reward : items) {
            auto* item = dynamic_cast<AbstractShopItemConfig*>(reward.get());
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(ids.insert(item->Id()).second) << item->Id() << " is sold twice";
            EXPECT_TRUE(item->CanEquip()) << item->Id();
            EXPECT_FALSE(item->Icon.empty()) << item->Id();
            EXPECT_TRUE(std::filesystem::exists(kContent + "/sprites/" + item->Icon + ".png")) << item->Icon;
            // A default must be Free. An item that is not a default is held to the 100 to 800
            // range if it sells for Coins, and with another price type its price is not compared.
            if (item->IsDefault) {
                ++defaults;
                EXPECT_EQ(item->PriceType, ShopPriceType::Free) << item->Id();
            } else if (item->PriceType == ShopPriceType::Coins) {
                // A level pays about 100 to 200 coins: every item is a few levels away.
                EXPECT_GE(item->Price, 100) << item->Id();
                // At 100 to 200 coins a level, 800 is between four and eight levels.
                EXPECT_LE(item->Price, 800) << item->Id();
            }
        }
        EXPECT_EQ(defaults, 1) << "tab " << tab;
    }
}

// Two keys are followed here: the prefab guid must name a ZaffleStick entry in one of the two
// catalogs, and the item's id must be listed among the level's rewards.
TEST_F(ShopContent, EveryStickIsASpawnableTemplateKnownToTheLevelsRewards) {
    std::set<std::string> templates;
    for (const char* catalog : {"catalog.d/gameplay.json", "catalog.d/shop.json"}) {
        // Copied into a named value because the document ReadJson returns is gone at the end of
        // this statement.
        const engine::Json entries = ReadJson(catalog)["entries"];
        for (const auto& entry : entries)
            if (entry.value("template", std::string()) == "ZaffleStick") templates.insert(entry["guid"].get<std::string>());
    }
    std::set<std::string> rewards;
    const engine::Json groups = ReadJson("resources/GameplayRewards.json")["m_rewardsResourcesGroups"];
    for (const auto& group : groups)
        for (const auto& data : group["m_rewardResourcesDatas"]) rewards.insert(data["m_rewardConfig"].get<std::string>());

    std::set<std::string> prefabs;
    auto* sticks = dynamic_cast<AlbumItemsConfig*>(config->GetTabConfig(0));
    ASSERT_NE(sticks, nullptr);
    for (std::size_t i = 0; i < sticks->AlbumItemConfigs().size(); ++i) {
        const auto& entry = sticks->AlbumItemConfigs()[i];
        auto* stick = dynamic_cast<zaffle::StickShopItemConfig*>(entry->ShopItemConfig().get());
        ASSERT_NE(stick, nullptr);
        // One stick per step of the unlock order, so either strategy can walk the album.
        EXPECT_EQ(entry->OpenIndex, static_cast<int>(i)) << stick->Id();
        const std::string guid = stick->PrefabReference.AssetGUID();
        EXPECT_TRUE(templates.count(guid)) << stick->Id() << " has no stick template";
        // The insert fails when an earlier stick used the same guid, that is, when two items would
        // spawn the same template.
        EXPECT_TRUE(prefabs.insert(guid).second) << stick->Id() << " looks like another stick";
        EXPECT_TRUE(rewards.count(stick->Id())) << stick->Id() << " is unknown to the level";
    }
}

}  // namespace
