/*
 * Checks how reward configurations and icons are found by identifier, how model paths are formed,
 * and how reward assets are read from JSON. A manager lists resources assets under paths, each
 * asset holds groups of records, and a record joins a configuration with its icons; a look-up
 * walks them in that order and the first match wins. Most tests build these assets in code with
 * the support helpers. The ContentForms tests instead go through the asset factory and the global
 * resource registry, which they have to fill first and reset afterwards.
 */
#include "RewardsTestSupport.h"

#include "core/modules/rewards/RewardModelPaths.h"
#include "core/modules/rewards/RewardsAssetTypes.h"
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"

#include <gtest/gtest.h>

#include <optional>

using namespace varno;
using namespace rewards_test;

namespace {

// Two resources assets (an empty entry between them) with overlapping identifiers.
struct Manager : ::testing::Test {
    // The two coin configurations share an identifier and differ in value, and the two sticks are
    // equal in content. The tests compare pointers, so they can tell which object answered.
    std::shared_ptr<CoinsRewardConfig> earlyCoins = Coins("Coins", 100);
    std::shared_ptr<CoinsRewardConfig> lateCoins = Coins("Coins", 500);
    std::shared_ptr<TestSkinConfig> stick = Named<TestSkinConfig>("stick_red");
    std::shared_ptr<TestSkinConfig> lateStick = Named<TestSkinConfig>("stick_red");
    RewardsResourcesManager manager;

    void SetUp() override {
        // The first record has no configuration, so look-ups must step over it to reach the coins.
        manager.AddRewardsResources("Rewards/Currencies",
                                    Resources({{Data(nullptr, "orphan"), Data(earlyCoins, "coin_icon", "coin_small")}}));
        // A null asset is accepted and keeps its place in the list; each look-up has to pass it to
        // reach the skins.
        manager.AddRewardsResources("Rewards/Empty", nullptr);
        manager.AddRewardsResources("Rewards/Skins", Resources({{Data(lateCoins, "coin_late")},
                                                                {Data(stick, "stick_icon"), Data(lateStick, "late")}}));
    }
};

// Coins is held by two assets and stick_red by two groups of one asset, so the order is checked at
// both levels.
TEST_F(Manager, TheEarlierListedAssetAnswersForAnIdentifierBothHold) {
    EXPECT_EQ(manager.GetGiftConfig("Coins"), earlyCoins);
    EXPECT_EQ(manager.GetGiftConfig("stick_red"), stick);
    EXPECT_EQ(manager.GetItemIconSprite("Coins"), "coin_icon");
    EXPECT_EQ(manager.GetItemIconSprite("stick_red"), "stick_icon");
}

TEST_F(Manager, NothingMatchesAnEmptyBlankOrUnknownIdentifier) {
    // The lower-case "coins" is here because matching is case-sensitive: only "Coins" is held.
    for (const char* id : {"", "   ", "\t", "coins", "missing"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(manager.GetGiftConfig(id), nullptr);
        EXPECT_EQ(manager.GetItemIconSprite(id), std::nullopt);
        EXPECT_EQ(manager.GetItemSmallIconSprite(id), std::nullopt);
    }
}

TEST_F(Manager, TypedLookUpsAnswerOnlyForTheirType) {
    EXPECT_EQ(manager.GetGiftConfig<CoinsRewardConfig>("Coins"), earlyCoins);
    // The identifier exists but belongs to a coin configuration, so asking for it as a skin gives
    // null.
    EXPECT_EQ(manager.GetGiftConfig<TestSkinConfig>("Coins"), nullptr);
    EXPECT_EQ(manager.GetGiftConfig<TestSkinConfig>("stick_red"), stick);

    EXPECT_EQ(manager.GetGiftConfigs<CoinsRewardConfig>(),
              (std::vector<std::shared_ptr<CoinsRewardConfig>>{earlyCoins, lateCoins}));
    EXPECT_EQ(manager.GetGiftConfigs<TestSkinConfig>(), (std::vector<std::shared_ptr<TestSkinConfig>>{stick, lateStick}));
    // Asking for the base type gives each configuration, duplicates included: two coins and two
    // sticks. The record without a configuration adds nothing.
    EXPECT_EQ(manager.GetGiftConfigs<RewardConfig>().size(), 4u);
}

// The coin record has a small icon of its own. The stick record was made without one, so its icon
// is used.
TEST_F(Manager, ASmallIconFallsBackToTheIcon) {
    EXPECT_EQ(manager.GetItemSmallIconSprite("Coins"), "coin_small");
    EXPECT_EQ(manager.GetItemSmallIconSprite("stick_red"), "stick_icon");
}

TEST_F(Manager, APathIsListedOnceAndRemovedWithItsAsset) {
    // The path is already listed, so the call is refused as a whole: the number of paths stays at
    // 3 and the new asset cannot be found.
    EXPECT_FALSE(manager.AddRewardsResources("Rewards/Skins", Resources({{Data(Coins("Other", 1), "x")}})));
    EXPECT_EQ(manager.RewardsResourcesPathes().size(), 3u);
    EXPECT_EQ(manager.GetGiftConfig("Other"), nullptr);

    EXPECT_FALSE(manager.RemoveRewardsResources("Rewards/Unknown"));
    EXPECT_TRUE(manager.RemoveRewardsResources("Rewards/Currencies"));
    EXPECT_EQ(manager.RewardsResourcesPathes(), (std::vector<std::string>{"Rewards/Empty", "Rewards/Skins"}));
    ASSERT_EQ(manager.RewardsResourcesConfigs().size(), 2u);
    // Paths and assets are parallel lists, and removal must take the same index from both. With
    // the first pair gone, the null asset of "Rewards/Empty" moves to index 0.
    EXPECT_EQ(manager.RewardsResourcesConfigs()[0], nullptr);
    // With the earlier asset removed, the later configuration of the same identifier answers.
    EXPECT_EQ(manager.GetGiftConfig("Coins"), lateCoins);
}

TEST(RewardModelPaths, ModelPathsOfTheManagerAndOfAResourcesAsset) {
    struct Case {
        const char* id;
        std::optional<std::string> model;
        std::optional<std::string> uiModel;
    };
    // An identifier starting with lower-case "coin" shares one UI model, so "coins_small_pack"
    // gives "Gifts/ui_Coins". "Coins" reaches the same path by the ordinary rule of prefix plus
    // identifier. An empty or blank identifier has no path at all.
    const Case cases[] = {
        {"stick_red", "Models/stick_red", "Gifts/ui_stick_red"},
        {"coin", "Models/coin", "Gifts/ui_Coins"},
        {"coins_small_pack", "Models/coins_small_pack", "Gifts/ui_Coins"},
        {"Coins", "Models/Coins", "Gifts/ui_Coins"},
        {"Coin_gold", "Models/Coin_gold", "Gifts/ui_Coin_gold"},  // ordinal: upper case is another prefix
        {"big_coin", "Models/big_coin", "Gifts/ui_big_coin"},     // "coin" further on does not count
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
    };
    RewardsResourcesManager manager;
    RewardsResources resources;
    const std::string ext(RewardModelPaths::kObjectTemplateExtension);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(manager.GetItemModelPrefabPath(c.id), c.model);
        EXPECT_EQ(manager.GetItemModelForUIPrefabPath(c.id), c.uiModel);
        // A resources asset forms the same path as the manager with the extension added, and a
        // missing path stays missing instead of becoming a bare extension.
        EXPECT_EQ(resources.GetItemModelPrefabPath(c.id), c.model ? std::optional(*c.model + ext) : std::nullopt);
        EXPECT_EQ(resources.GetItemModelForUIPrefabPath(c.id), c.uiModel ? std::optional(*c.uiModel + ext) : std::nullopt);
    }
}

TEST(RewardsResources, LooksUpWithinItsGroupsInOrder) {
    auto first = Coins("Coins", 1);
    auto second = Coins("Coins", 2);
    auto resources = Resources({{Data(nullptr, "none")}, {Data(first, "a"), Data(second, "b", "b_small")}});
    EXPECT_EQ(resources->GetRewardConfig("Coins"), first);
    EXPECT_EQ(resources->GetRewardConfig(""), nullptr);
    EXPECT_EQ(resources->GetItemIconSprite("Coins"), "a");
    // The fallback stays within the matching record: the first one has no small icon, so its own
    // "a" is given, not the "b_small" of the second record with the same identifier.
    EXPECT_EQ(resources->GetItemSmallIconSprite("Coins"), "a");
    EXPECT_EQ(resources->GetItemIconSprite(" "), std::nullopt);
}

TEST(RewardConfigs, TextFormsAndAnalyticsParameters) {
    auto coins = Coins("Coins", 100);
    EXPECT_EQ(coins->ToString(), "[CoinsRewardConfig: {\"m_value\":100.0}]");
    EXPECT_EQ(Data(coins, "coin_icon").ToString(),
              "[RewardResourcesData rewardConfig=[CoinsRewardConfig: {\"m_value\":100.0}] rewardIconSprite=coin_icon "
              "rewardSmallIconSprite=]");
    // A missing configuration is written as empty text, so a record can be logged without one.
    EXPECT_EQ(Data(nullptr, "i", "s").ToString(), "[RewardResourcesData rewardConfig= rewardIconSprite=i rewardSmallIconSprite=s]");

    const AnalyticsParameters params = coins->GetAnalyticsParams();
    ASSERT_EQ(params.Size(), 1u);
    EXPECT_EQ(params.At("gift_id"), AnalyticsValue(std::string("Coins")));

    auto item = coins->GetRewardItem();
    EXPECT_EQ(item->Id(), "Coins");
    EXPECT_EQ(item->Value(), 100.0);
    EXPECT_NE(coins->GetRewardItem(), item);  // a fresh item every time
}

TEST(RewardConfigs, ANamelessConfigurationIsReportedWithoutMakingAnIdentifier) {
    engine::LogCapture log;
    // Made without a name, so OnValidate has nothing to take an identifier from; it logs the
    // configuration and leaves the identifier empty.
    CoinsRewardConfig nameless(5);
    nameless.OnValidate();
    EXPECT_TRUE(log.Contains("SetIdFromName [CoinsRewardConfig: {\"m_value\":5.0}]"));
    EXPECT_EQ(nameless.Id(), "");
    Coins("Coins", 1)->OnValidate();
    // Still one message after a named configuration was validated, so only the nameless one was
    // reported.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "SetIdFromName"), 1);
}

// Reward assets read from content: references by resource name and inline by "$type".
struct ContentForms : ::testing::Test {
    void SetUp() override {
        RegisterRewardsAssetTypes();
        // The registry is global and may hold entries from other tests. It is cleared before
        // "Coins" is registered, and again in TearDown so that nothing leaks into later tests.
        engine::Resources::Reset();
        engine::Resources::Register("Coins", Coins("Coins", 100));
    }
    void TearDown() override { engine::Resources::Reset(); }

    // Parses the text and creates the asset through the global factory. An asset of another type
    // than T comes back as null, while broken content throws.
    template <typename T>
    static std::shared_ptr<T> Make(std::string_view type, const char* text) {
        return std::dynamic_pointer_cast<T>(
            engine::ConfigAssetFactory::Global().Create(type, std::string(type), engine::ParseJson(text)));
    }
};

// Covers a reference by name, an inline object and a null configuration, along with an unknown
// "note" field, which is ignored. The empty object still counts as a group, hence the size of 2.
TEST_F(ContentForms, ResourcesReadReferencedAndInlineConfigurations) {
    auto resources = Make<RewardsResources>("RewardsResources", R"({
        "m_rewardsResourcesGroups": [
          { "m_rewardResourcesDatas": [
              { "m_rewardConfig": "Coins", "m_rewardIconSprite": "coin_icon" },
              { "m_rewardConfig": { "$type": "CoinsRewardConfig", "name": "coins_big", "m_value": 1000 },
                "m_rewardIconSprite": "big", "m_rewardSmallIconSprite": "big_small", "note": "ignored" },
              { "m_rewardConfig": null }
          ] },
          {}
        ] })");
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(resources->RewardsResourcesGroups().size(), 2u);
    // The reference resolves to the registered object itself, not to a copy.
    EXPECT_EQ(resources->GetRewardConfig("Coins"), engine::Resources::Load("Coins"));
    auto big = std::dynamic_pointer_cast<CoinsRewardConfig>(resources->GetRewardConfig("coins_big"));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->m_value, 1000.0);
    EXPECT_EQ(resources->GetItemSmallIconSprite("coins_big"), "big_small");
}

TEST_F(ContentForms, AManagerListingOnlyPathsTakesTheResourcesOfThoseNames) {
    auto currencies = Resources({{Data(Coins("Coins", 1), "coin_icon")}});
    engine::Resources::Register("RewardsCurrencies", currencies);
    auto manager = Make<RewardsResourcesManager>("RewardsResourcesManager",
                                                 R"({ "m_rewardsResourcesPathes": ["RewardsCurrencies"] })");
    ASSERT_NE(manager, nullptr);
    // With no list of assets in the text, each path is used as a resource name.
    EXPECT_EQ(manager->RewardsResourcesConfigs(), (std::vector<std::shared_ptr<RewardsResources>>{currencies}));

    // Here the assets are listed, so the paths are mere labels: "a" and "b" are not registered,
    // yet reading succeeds. A null entry is kept to stay parallel with its path.
    auto parallel = Make<RewardsResourcesManager>("RewardsResourcesManager", R"({
        "m_rewardsResourcesPathes": ["a", "b"],
        "m_rewardsResourcesConfigs": ["RewardsCurrencies", null] })");
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->RewardsResourcesConfigs(), (std::vector<std::shared_ptr<RewardsResources>>{currencies, nullptr}));
    EXPECT_EQ(parallel->GetItemIconSprite("Coins"), "coin_icon");
}

TEST_F(ContentForms, BrokenReferencesDropTheAssetWithTheReason) {
    struct Case {
        std::string_view type;
        const char* text;
        const char* reason;
    };
    // Each text breaks one rule: an unknown name, an unknown inline type, a value that is neither
    // name nor object, an icon that is not text, lists of unequal length, and "Coins", which
    // exists but is a coin configuration, given once as a path and once as an asset.
    const Case cases[] = {
        {"RewardsResources", R"({"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [{"m_rewardConfig": "Nope"}]}]})",
         "no resource 'Nope'"},
        {"RewardsResources", R"({"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [{"m_rewardConfig": {"$type": "Unknown"}}]}]})",
         "Unknown configuration asset type 'Unknown'"},
        {"RewardsResources", R"({"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [{"m_rewardConfig": 7}]}]})",
         "expected a resource name"},
        {"RewardsResources", R"({"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [{"m_rewardIconSprite": 3}]}]})",
         "m_rewardIconSprite"},
        {"RewardsResourcesManager", R"({"m_rewardsResourcesPathes": ["a"], "m_rewardsResourcesConfigs": []})",
         "0 entries for 1 paths"},
        {"RewardsResourcesManager", R"({"m_rewardsResourcesPathes": ["Coins"]})", "no rewards resources resource 'Coins'"},
        {"RewardsResourcesManager", R"({"m_rewardsResourcesPathes": ["a"], "m_rewardsResourcesConfigs": ["Coins"]})",
         "'Coins' is not a rewards resources asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Make<engine::ConfigAsset>(c.type, c.text);
            // Reached only if Make returned, which means the broken text was accepted. An
            // exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "read without error";
        } catch (const engine::ConfigAssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
