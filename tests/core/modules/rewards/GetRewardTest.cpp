/*
 * Checks what granting a reward does to a loaded profile, and how reward models are loaded by
 * address. Granting loads a profile over a preference store and injects a GetReward component, so
 * tests can follow a reward from Apply to the user's items and on to the stored text. ModelLoads
 * fills the asset store with three templates and lets the resources manager, or a single resources
 * asset, turn an identifier into an address and a load handle.
 */
#include "../model/ModelTestSupport.h"
#include "RewardsTestSupport.h"

#include "analytics/contract/VarnoAnalyticsDummy.h"
#include "core/addressables/AssetsProvider.h"
#include "core/modules/model/User.h"
#include "core/modules/rewards/GetReward.h"
#include "core/modules/rewards/RewardsInstaller.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace rewards_test;

namespace {

// A loaded profile and a GetReward component injected from the application's container.
struct Granting : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    // Must come before app, which is constructed with it; user in turn is bound through app, so
    // the order of these members matters.
    engine::PreferenceStore store;
    model_test::AppStart app{store};
    User& user = app.Bind<User>();
    GetReward* reward = nullptr;

    void SetUp() override {
        RegisterItemType<TestSkinItem>();
        app.container.Bind<IAnalytics>().To<VarnoAnalitycsDummy>().AsSingle();  // the application's default
        app.Install();
        // The profile has to be loaded before a reward is applied. Comparing with true also fails
        // the setup when the load gives no result.
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
        auto* object = engine::GameObject::Create("Reward");
        reward = &object->AddComponent<GetReward>();
        // Adding a component does not inject it, so this is done by hand; the test without a
        // profile leaves it out.
        app.container.Inject(*reward);
    }
    // The stored profile mentions the text.
    bool Saved(std::string_view text) const {
        return store.GetString(User::FullName).find(text) != std::string::npos;
    }
};

TEST_F(Granting, CoinsAreAddedToTheOwnedCoinsAndTheProfileIsSaved) {
    user.SetCoinsCount(40);
    // Shows that the text is not in the store yet, so finding it below must come from the save
    // made by Apply: 40 + 60 = 100.
    ASSERT_FALSE(Saved("100"));
    reward->Apply(*Coins("Coins", 60));
    EXPECT_EQ(user.CoinsCount(), 100.0);
    // The amount goes into the coins item already owned instead of adding a second one.
    EXPECT_EQ(user.GetItems<CoinsCurrency>().size(), 1u);
    EXPECT_TRUE(Saved("\"Value\": 100"));
}

// Both configurations grant a TestSkinItem. The second takes the equipped place of the first, so
// one item is equipped, while stick_red stays among the owned items.
TEST_F(Granting, ASkinIsAppendedAndEquippedInPlaceOfTheOneOfItsClass) {
    reward->Apply(*Named<TestSkinConfig>("stick_red"));
    reward->Apply(*Named<TestSkinConfig>("stick_blue"), "shop");
    ASSERT_NE(user.GetItem("stick_red"), nullptr);
    auto equipped = user.GetEquippedItem<TestSkinItem>();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->Id(), "stick_blue");
    EXPECT_EQ(user.Data().EquippedItems().size(), 1u);
    EXPECT_TRUE(Saved("stick_blue"));
}

TEST_F(Granting, ThePlacementJoinsTheAnalyticsParameters) {
    const AnalyticsParameters params = GetReward::AnalyticsParams(*Coins("Coins", 1), "result_screen");
    EXPECT_EQ(params, (AnalyticsParameters{{"gift_id", std::string("Coins")}, {"placement", std::string("result_screen")}}));
}

TEST(GetRewardWithoutProfile, GrantsNothingAndSaysSo) {
    engine::Engine engine;
    engine::LogCapture log;
    auto* object = engine::GameObject::Create("Reward");
    // The component is not injected, so it has no user. Apply must log an error and return without
    // crashing.
    object->AddComponent<GetReward>().Apply(*Coins("Coins", 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetReward: no profile to grant [CoinsRewardConfig"));
}

// Models come from the asset store by address through the asset provider.
struct ModelLoads : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;
    AssetsProvider provider{engine.Get<engine::AssetStore>()};

    void SetUp() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        engine::Catalog catalog;
        for (const char* address : {"Models/stick_red", "Gifts/ui_Coins", "Models/stick_red.prefab"}) {
            engine::ObjectTemplate t;
            t.name = address;
            // The object is named after its template, which carries the address as its name.
            t.build = [](const engine::ObjectTemplate& self, engine::Transform* parent) {
                return engine::GameObject::Create(self.name, parent);
            };
            templates.Register(std::move(t));
            engine::CatalogEntry entry;
            // The catalog's current size makes each identifier distinct: 0, 1 and 2, padded to 30
            // digits after the prefix, 32 characters in all.
            entry.guid = fmt::format("0b{:030d}", catalog.Size());
            entry.address = address;
            entry.kind = engine::AssetKind::ObjectTemplate;
            // Ties the entry to the template registered above under the same name.
            entry.templateName = address;
            ASSERT_TRUE(catalog.Add(std::move(entry)));
        }
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
    }

    // Tells three outcomes apart: an invalid handle means that no load was started, a null result
    // means that the load failed, and otherwise the name of the loaded template is given. The name
    // is copied before Release, because the result should not be read afterwards.
    std::string LoadedName(engine::AsyncOperationHandle<engine::ObjectTemplate> load) {
        if (!load.IsValid()) return "<no load>";
        engine.RunUntil([&] { return load.IsDone(); }, 100);
        std::string name = load.Result() ? load.Result()->name : "<failed>";
        load.Release();
        return name;
    }
};

TEST_F(ModelLoads, ManagerAndResourcesLoadTheirPathsByName) {
    RewardsResourcesManager manager;
    auto resources = Resources({});
    manager.AddRewardsResources("Rewards", resources);
    manager.Initialize(&provider);
    // Initializing the manager also hands the provider to the resources assets it lists.
    EXPECT_EQ(resources->Provider(), &provider);

    EXPECT_EQ(LoadedName(manager.GetItemModelPrefab("stick_red")), "Models/stick_red");
    EXPECT_EQ(LoadedName(manager.GetItemModelForUIPrefab("coins_pack")), "Gifts/ui_Coins");
    EXPECT_EQ(LoadedName(resources->GetItemModelPrefab("stick_red")), "Models/stick_red.prefab");
    // A blank identifier gives no path, so no load starts. The unknown stick_blue below does give
    // a path, and fails only when the catalog has no such address.
    EXPECT_EQ(LoadedName(manager.GetItemModelPrefab(" ")), "<no load>");
    EXPECT_EQ(LoadedName(manager.GetItemModelPrefab("stick_blue")), "<failed>");
}

TEST_F(ModelLoads, WithoutAProviderNothingLoads) {
    RewardsResourcesManager manager;
    EXPECT_EQ(LoadedName(manager.GetItemModelPrefab("stick_red")), "<no load>");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no asset provider to load 'Models/stick_red'"));
}

TEST_F(ModelLoads, TheInstallerBindsTheManagerAndInjectsTheProvider) {
    engine::DiContainer container;
    container.Bind<AssetsProvider>().FromInstance(provider);
    auto manager = std::make_shared<RewardsResourcesManager>();
    auto resources = Resources({});
    manager->AddRewardsResources("Rewards", resources);
    // The resources were added before installation, and hold the provider once installation has
    // finished, without a call to Initialize here.
    RewardsInstaller::Install(container, manager);
    container.FinishInstalling();
    EXPECT_EQ(&container.Resolve<RewardsResourcesManager>(), manager.get());
    EXPECT_EQ(resources->Provider(), &provider);
    EXPECT_EQ(LoadedName(container.Resolve<RewardsResourcesManager>().GetItemModelPrefab("stick_red")),
              "Models/stick_red");
}

}  // namespace
