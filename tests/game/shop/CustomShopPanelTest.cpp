// The game's shop screen from its real template over a real profile and shop module: the
// random opens and how far they move the ordered album, the unlock-level notice of a plain
// tab, coins for a video, which cells a tap reaches, and the menu button's red point.
#include "tests/shop/ShopTestSupport.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/analytics/RecordingAnalytics.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/CustomShopElement.h"
#include "game/shop/CustomShopPanel.h"
#include "game/shop/CustomShopTemplates.h"
#include "game/shop/GridTouch.h"
#include "game/shop/ShopButtonWidget.h"
#include "game/track/GameConfig.h"
#include "shop/model/NextAlbumItemConfig.h"
#include "shop/ui/ShopTabElement.h"
#include "shop/ui/ShopTabsController.h"

#include <gtest/gtest.h>

using namespace varno;
using namespace shop_test;

namespace {

using zaffle::CustomShopElement;
using zaffle::CustomShopPanel;

struct ShopScreen : ShopFixture {
    void SetUp() override {
        ShopFixture::SetUp();
        strategy = std::make_shared<OrderedNextAlbumItemConfig>();
        // The sticks' album opens one at a time: a free one, then one for coins, then one for
        // a video; the fillings are a plain tab, the second one locked until level 5.
        auto late = Skin<FillingConfig>("filling_late", 300);
        late->UnlockLevel = 5;
        config->m_tabs = {Album({{Skin("stick_free", 0, ShopPriceType::Free), 0},
                                 {Skin("stick_coins", 150), 1},
                                 {Skin("stick_video", 0, ShopPriceType::Rewarded), 2}}),
                          Plain({late, Skin<FillingConfig>("filling_plain", 200)})};
        config->m_randomLoop = 3;
        config->m_randomSpeed = 0.1f;
        UIInstaller::Install(app);
        ui = &engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        app.Bind<UIManager>().FromInstance(*ui);
        app.Bind<IAds>().FromInstance(ads);
        app.Bind<IAnalytics>().FromInstance(analytics);
        app.Bind<zaffle::GameConfig>().FromInstance(gameConfig);
        zaffle::CustomShopTemplates::Register(engine.Get<engine::TemplateRegistry>());
        Start();
        ui->Setup(&app, &app.Resolve<engine::SignalBus>(), nullptr);
        module = AddModule<ShopModule>("ShopModule").GetComponent<ShopModule>();
    }
    // The screen and the panel manager go before the container they were made with.
    void TearDown() override {
        if (panel) engine::DestroyImmediate(&panel->gameObject());
        engine::DestroyImmediate(&ui->gameObject());
        ShopFixture::TearDown();
    }

    // The shop module shown with fresh arguments and the screen set up over it.
    CustomShopPanel& Open(engine::Transform* parent = nullptr) {
        args = std::make_shared<ShopModule::ShowArgs>();
        module->LoadAssets(args, {});
        module->OnAssetsLoaded(true);
        module->Show({});
        const engine::ObjectTemplate* t =
            engine.Get<engine::TemplateRegistry>().Find(zaffle::CustomShopTemplates::kPanelTemplate);
        panel = engine::InstantiateTemplate(app, *t, parent)->GetComponent<CustomShopPanel>();
        panel->Initialize(std::make_shared<ShopPanelData>(module));
        return *panel;
    }
    static bool Shown(engine::Button* button) { return zaffle::ButtonContainer(*button)->activeInHierarchy(); }
    CustomShopElement& CellOf(const std::string& id) {
        for (auto* cell : panel->gameObject().GetComponentsInChildren<CustomShopElement>(true))
            if (cell->Config() && cell->Config()->Id() == id) return *cell;
        throw std::runtime_error("no cell of " + id);
    }
    void SelectTab(int index) { panel->m_tabsController->m_tabs[static_cast<std::size_t>(index)]->OnSelectTabClick(); }
    void RunOpen() { engine.RunUntil([&] { return !panel->IsRandomAnimation(); }, 600); }
    int AlbumIndex() const { return shopData->Data().AlbumIndex; }
    bool Owns(const std::string& id) const { return user->GetItem(id) != nullptr; }
    std::string WornStick() const {
        auto item = user->GetEquippedItem(typeid(TestStick));
        return item && item->Id() ? *item->Id() : std::string("none");
    }

    UIManager* ui = nullptr;
    ShopModule* module = nullptr;
    CustomShopPanel* panel = nullptr;
    std::shared_ptr<ShopModule::ShowArgs> args;
    std::shared_ptr<varno::testing::FakeAds> ads = std::make_shared<varno::testing::FakeAds>();
    std::shared_ptr<varno::testing::RecordingAnalytics> analytics = std::make_shared<varno::testing::RecordingAnalytics>();
    std::shared_ptr<zaffle::GameConfig> gameConfig = std::make_shared<zaffle::GameConfig>();
};

TEST_F(ShopScreen, AFreeOpenAdvancesTheOrderedAlbumAndACoinsOpenLeavesItWhereItIs) {
    CustomShopPanel& shop = Open();
    ASSERT_TRUE(Shown(shop.m_freeRandomButton)) << "the album's first entry is free";
    EXPECT_FALSE(Shown(shop.m_coinsRandomButton));

    shop.OnGetFreeRandomItemClick();
    EXPECT_TRUE(shop.IsRandomAnimation());
    EXPECT_FALSE(Shown(shop.m_freeRandomButton)) << "the buttons hide while the open runs";
    RunOpen();
    EXPECT_EQ(AlbumIndex(), 1);
    EXPECT_TRUE(Owns("stick_free"));
    EXPECT_EQ(shop.SelectedElement(), &CellOf("stick_free")) << "the won cell is highlighted";

    // Next, the entry for coins: its price on the button, and bought with exactly that much.
    ASSERT_TRUE(Shown(shop.m_coinsRandomButton));
    EXPECT_EQ(shop.m_randomPrice->text(), "150");
    EXPECT_TRUE(Shown(shop.m_getMoneyAdsButton));
    user->SetCoinsCount(150);
    shop.OnRandomItemBuyClick();
    RunOpen();
    EXPECT_TRUE(Owns("stick_coins"));
    EXPECT_EQ(user->CoinsCount(), 0.0);
    EXPECT_EQ(AlbumIndex(), 1) << "a paid open does not move the ordered album on";
    EXPECT_TRUE(Shown(shop.m_getMoneyAdsButton)) << "back once the open has ended";
}

TEST_F(ShopScreen, ARandomOpenWithTooFewCoinsChargesNothingAndLeavesThePanelUsable) {
    shopData->Data().AlbumIndex = 1;
    CustomShopPanel& shop = Open();
    user->SetCoinsCount(149);
    shop.OnRandomItemBuyClick();
    EXPECT_FALSE(shop.IsRandomAnimation());
    EXPECT_FALSE(Owns("stick_coins"));
    EXPECT_EQ(user->CoinsCount(), 149.0);
    EXPECT_TRUE(Shown(shop.m_coinsRandomButton));
    EXPECT_TRUE(Shown(shop.m_getMoneyAdsButton));
}

TEST_F(ShopScreen, APlainTabItemBelowItsUnlockLevelNamesTheLevelToCompleteAndCanBeBoughtFromThere) {
    CustomShopPanel& shop = Open();
    SelectTab(1);
    ASSERT_NE(shop.SelectedElement(), nullptr);
    ASSERT_EQ(shop.SelectedElement()->Config()->Id(), "filling_late") << "nothing worn: the first cell";
    EXPECT_TRUE(shop.m_lockedDummy->activeInHierarchy());
    EXPECT_EQ(shop.m_unlockLevel->text(), "Complete level 4");
    EXPECT_FALSE(Shown(shop.m_buyButton));
    EXPECT_FALSE(CellOf("filling_late").m_activeButton->IsInteractable()) << "a locked cell takes no tap";

    user->Data().CurrentLevelNumber = 5;
    SelectTab(1);
    EXPECT_FALSE(shop.m_lockedDummy->activeInHierarchy());
    ASSERT_TRUE(Shown(shop.m_buyButton));
    EXPECT_EQ(shop.m_buyPrice->text(), "Buy 300");
}

TEST_F(ShopScreen, ATapReachesOnlyOwnedAlbumCellsAndEquipsTheTappedOne) {
    module->GetRewardItem(*Skin("stick_free", 0, ShopPriceType::Free));
    module->GetRewardItem(*Skin("stick_coins", 150));
    ASSERT_EQ(WornStick(), "stick_coins");
    Open();
    CustomShopElement& locked = CellOf("stick_video");
    EXPECT_FALSE(locked.m_activeButton->Click());
    EXPECT_FALSE(Owns("stick_video"));

    CustomShopElement& owned = CellOf("stick_free");
    ASSERT_TRUE(owned.m_activeButton->Click());
    EXPECT_EQ(panel->SelectedElement(), &owned);
    EXPECT_EQ(WornStick(), "stick_free");
}

TEST_F(ShopScreen, CoinsForAVideoPayTheConfiguredAmountOnlyWhenTheVideoWasWatched) {
    CustomShopPanel& shop = Open();
    EXPECT_EQ(shop.m_addAdsCoinsText->text(), "3000");
    user->SetCoinsCount(20);
    ads->rewarded = varno::testing::FakeAds::Rewarded::ClosedEarly;
    shop.OnGetMoneyAdsClicked();
    EXPECT_EQ(user->CoinsCount(), 20.0);
    ads->rewarded = varno::testing::FakeAds::Rewarded::Watched;
    engine.RunSeconds(0.6);  // the ads facade spaces rewarded requests half a second apart
    shop.OnGetMoneyAdsClicked();
    EXPECT_EQ(user->CoinsCount(), 3020.0);
    EXPECT_TRUE(Saved("3020"));
    ASSERT_EQ(ads->rewardedRequests.size(), 2u);
    EXPECT_EQ(ads->rewardedRequests[1].placement, "new_shop_item");
}

// On the screen, the cells' tap areas leave the press to the grid (so a swipe can start
// over a cell), and a tap there still reaches the cell under it.
TEST_F(ShopScreen, ATapOnTheGridReachesTheCellUnderItThroughTheGridsTouch) {
    module->GetRewardItem(*Skin("stick_free", 0, ShopPriceType::Free));
    module->GetRewardItem(*Skin("stick_coins", 150));
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Open(&canvas->transform());
    engine.RunFrames(2);  // laid out
    auto& events = engine.Get<engine::UiEventSystem>();
    const engine::Vector2 owned = engine::RectTransform::Of(CellOf("stick_free").m_activeButton->gameObject())->screenRect().center();
    const engine::Graphic* hit = events.Raycast(owned);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->gameObject().GetComponent<zaffle::GridTouch>(), nullptr) << "the grid takes the press";
    EXPECT_TRUE(events.Tap(owned));
    EXPECT_EQ(WornStick(), "stick_free");
    const engine::Vector2 locked = engine::RectTransform::Of(CellOf("stick_video").m_activeButton->gameObject())->screenRect().center();
    events.Tap(locked);
    EXPECT_EQ(WornStick(), "stick_free") << "a locked cell takes no tap";
    EXPECT_EQ(panel->SelectedElement(), &CellOf("stick_free"));
}

// A video that ends after the screen has gone pays nothing and touches nothing of it.
TEST_F(ShopScreen, AVideoFinishedAfterTheScreenWentPaysNothing) {
    CustomShopPanel& shop = Open();
    user->SetCoinsCount(20);
    ads->rewarded = varno::testing::FakeAds::Rewarded::Playing;
    shop.OnGetMoneyAdsClicked();
    engine::DestroyImmediate(&shop.gameObject());
    panel = nullptr;
    ads->FinishRewardedVideo();
    EXPECT_EQ(user->CoinsCount(), 20.0);
}

TEST_F(ShopScreen, ClosingWithTheBackButtonHidesTheModule) {
    CustomShopPanel& shop = Open();
    ASSERT_TRUE(shop.m_backButton->Click());
    ASSERT_EQ(hideFactory.hidden.size(), 1u);
    EXPECT_EQ(hideFactory.hidden[0], module);
}

// The red point follows the coins against the album's next item for coins: exactly its
// price lights it, a coin less puts it out.
TEST_F(ShopScreen, TheMenuButtonsRedPointShowsFromTheNextAlbumItemsExactPrice) {
    shopData->Data().AlbumIndex = 1;
    auto* object = engine::GameObject::CreateWith<engine::RectTransform>("ShopButton");
    auto& widget = object->AddComponent<zaffle::ShopButtonWidget>();
    widget.m_button = &object->AddComponent<engine::Button>();
    auto* point = engine::GameObject::CreateWith<engine::RectTransform>("RedPoint", &object->transform());
    widget.m_redPointRectTransform = engine::RectTransform::Of(*point);
    app.Inject(widget);
    widget.ShowWidget(nullptr, true);
    for (const auto& [coins, lit] : {std::pair{149.0, false}, std::pair{150.0, true}, std::pair{149.0, false}}) {
        user->SetCoinsCount(coins);
        EXPECT_EQ(widget.IsRedPointShown(), lit) << coins << " coins";
    }
}

}  // namespace
