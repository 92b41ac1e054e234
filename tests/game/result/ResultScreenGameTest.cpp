// The game's result screen end to end: its real panel templates and content files, the
// coins panel and the curtain, shown by a panel manager over a loaded profile; a level's
// end goes through the session filler and the controller as in the game.
#include "../../core/modules/model/ModelTestSupport.h"
#include "ads/contract/IAds.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/assets/TemplateEntry.h"
#include "core/modules/coins/CoinsInstaller.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/coins/CoinsPanelGuids.h"
#include "core/modules/coins/CoinsPanelTemplate.h"
#include "core/modules/model/User.h"
#include "core/ui/PanelButtons.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanels.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/result/CustomLosePanel.h"
#include "game/result/CustomMoneyProfitWidget.h"
#include "game/result/MiddleImageWidget.h"
#include "game/result/ResultPanelTemplates.h"
#include "game/result/ResultRegistration.h"
#include "game/transact/TransactPanel.h"
#include "game/transact/TransactPanelTemplate.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/LevelMultipliersConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenController.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultScreenInstaller.h"
#include "gamecore/states/StateManagerProxy.h"
#include "tests/gamecore/result/ResultScreenServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace zaffle {
namespace {

namespace engine = varno::engine;
using varno::testing::FakeAds;

// Fixture that builds the whole result screen for each test and watches it from outside: coins
// through the user, navigation through two counters fed by the state manager's events, and videos
// through the fake ads.
class GameResultScreen : public ::testing::Test {
protected:
    void SetUp() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        // The panel table maps a panel's full name to its template guid. It is static, so what is
        // written here outlives the test until TearDown puts the defaults back.
        varno::UIPanels::Panels[varno::CoinsPanel::kFullName] = std::string(varno::CoinsPanelGuids::kCoinsPanel);
        varno::UIPanels::Panels[TransactPanel::kFullName] = std::string(TransactPanelTemplate::kGuid);
        RegisterResultScreen(templates);
        varno::RegisterCoinsPanelTemplate(templates);
        TransactPanelTemplate::Register(templates);
        engine::Catalog catalog;
        // A failed assertion inside this lambda leaves only the lambda, so a rejected entry is
        // reported while SetUp carries on with the next one.
        auto add = [&](std::string_view guid, const char* name, const char* file) {
            ASSERT_TRUE(catalog.Add(varno::testing::TemplateEntry(std::string(guid), name, name, file)));
        };
        add(ResultPanelTemplates::kResultPanelGuid, "ResultPanel", "ui/panels/result_panel.json");
        add(ResultPanelTemplates::kLosePanelGuid, "LosePanel", "ui/panels/lose_panel.json");
        // The restart panel has a guid and a name of its own but reads the same content file as
        // the lose panel, so an edit to that file reaches both.
        add(ResultPanelTemplates::kRestartPanelGuid, "RestartPanel", "ui/panels/lose_panel.json");
        add(varno::CoinsPanelGuids::kCoinsPanel, "CoinsPanel", "ui/panels/coins_panel.json");
        add(TransactPanelTemplate::kGuid, "TransactPanel", "ui/panels/transact_panel.json");
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));

        auto& c = app.container;
        engine::SignalBusInstaller::Install(c);
        varno::UIInstaller::Install(c);
        varno::CoinsInstaller::Install(c);
        // EndLevel fires this signal through the bus, so it is declared here before any test can
        // end a level.
        c.Resolve<engine::SignalBus>().DeclareSignal<varno::SessionArgsSignal>().OptionalSubscriber();
        c.BindInterfacesAndSelfTo<varno::StateManagerProxy>().AsSingle();
        config = std::make_shared<varno::GameCoreConfig>();
        config->ReadValues(engine::Json::parse(R"({"m_resultScreenItems":[{"m_resultType":"Result"}]})"));
        // The container is given the same config object that the fixture keeps, which is how a
        // test can change a setting after SetUp and before it ends the level.
        c.Bind<varno::GameCoreConfig>().FromInstance(config);
        c.Bind<varno::IAds>().FromInstance(ads);
        services.BindInto(c);
        ui = &engine::GameObject::Create("UIManager")->AddComponent<varno::UIManager>();
        c.Bind<varno::UIManager>().FromInstance(*ui);
        varno::InstallResultScreenBindings(c);  // the table from content/resources
        app.Install();
        // The profile is loaded before the coins are set, so loading cannot overwrite the balance.
        // The 50 coins are the base of the sums below: a plain payout of 100 gives 150, a tripled
        // one 350.
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
        user.SetCoinsCount(50);
        ui->Setup(&c, &Bus(), nullptr);
        auto& proxy = c.Resolve<varno::StateManagerProxy>();
        // The counters rise once per event, so a test can tell a single return or restart from a
        // repeated one.
        proxy.OnReturnToMenuEvent.Subscribe([this] { ++returnsToMenu; });
        proxy.OnLevelRestartEvent.Subscribe([this] { ++restarts; });
        controller = &c.Resolve<varno::ResultScreenController>();
        resultData = &c.Resolve<varno::ResultScreenData>();
    }
    void TearDown() override {
        // The shared resource is changed by some tests; the next one reads it afresh.
        engine::Resources::Unload(varno::LevelMultipliersConfig::ResourceName);
        // Without this the entries added by SetUp would still be in the table for tests that run
        // later in the same process.
        varno::UIPanels::Panels = varno::DefaultUIPanels();
        varno::UIPanels::Register();
    }

    engine::SignalBus& Bus() { return app.container.Resolve<engine::SignalBus>(); }
    // A level's end as the game plays it: the filler, then the level's coins, then the screen.
    void EndLevel(bool isWin, double coins = 100) {
        // One session object serves each level a test ends, so it is cleared first. The outcome is
        // set before the signal fires, so that its handlers already see whether the level was won.
        session.Clear();
        session.IsWin = isWin;
        Bus().Fire(varno::SessionArgsSignal{session});
        // Get-or-create works whether or not a handler of the signal has made the money record.
        // Writing the coins after the signal makes the test's amount the one that the screen
        // receives.
        session.GetOrCreateWidgetArgs<varno::MoneyProfitData>()->SoftMoneyProfit = coins;
        controller->Show(app.container, session);
    }
    // Waits for two things, because a panel can count as shown while a command of the manager is
    // still running. It gives false if the limit runs out, so callers assert on it.
    bool Settled(std::string_view guid) {
        return engine.RunUntil(
            [&] { return ui->IsShow(std::string(guid)) && ui->CommandsInProgress().empty(); }, 600);
    }
    // Call this only once the result panel is up, normally after Settled, since the panel is
    // dereferenced. The check is an EXPECT because ASSERT needs a function that returns void.
    CustomMoneyProfitWidget& Money() {
        auto* panel = ui->TryGetPanel<varno::ResultPanel>();
        EXPECT_TRUE(panel);
        return *panel->gameObject().GetComponentInChildren<CustomMoneyProfitWidget>(true);
    }
    bool Click(const char* path) { return varno::PanelButtons::Click(*ui, path); }
    // Reads the button's own active flag, not that of its parents, and counts a missing button as
    // not shown.
    static bool Shown(engine::Button* button) { return button && button->gameObject().activeSelf(); }
    // Until the coins have flown, the curtain has closed and the result screen has returned to the menu.
    bool ReturnedToMenu() {
        // The counter is compared with zero, so a test that waits for a second return has to reset
        // it first. The empty command list makes the wait last until the panels have finished
        // closing too.
        return engine.RunUntil([&] { return returnsToMenu > 0 && ui->CommandsInProgress().empty(); }, 900);
    }

    // Members are built in this order and destroyed in reverse: the engine outlives everything
    // below it, and the store exists before the app that takes it. The user is bound while the
    // members are built, ahead of the install in SetUp.
    engine::Engine engine;
    engine::PreferenceStore store;
    model_test::AppStart app{store};
    result_test::ResultScreenServices services;
    varno::User& user = app.Bind<varno::User>();
    std::shared_ptr<varno::GameCoreConfig> config;
    FakeAds ads;
    varno::UIManager* ui = nullptr;
    varno::ResultScreenController* controller = nullptr;
    varno::ResultScreenData* resultData = nullptr;
    varno::SessionArgs session;
    int returnsToMenu = 0;
    int restarts = 0;
};

TEST_F(GameResultScreen, RegistrationGivesTheFrameworkAndGamePanelsTheirTemplates) {
    const auto table = varno::UIPanelsGuidProvider::BuildTable();
    EXPECT_EQ(table.at(varno::kResultPanelFullName), ResultPanelTemplates::kResultPanelGuid);
    EXPECT_EQ(table.at(varno::kLosePanelFullName), ResultPanelTemplates::kLosePanelGuid);
    // The game's lose panel is registered under its own name as well as the framework's, and both
    // lead to one guid, so asking for either gives the same template.
    EXPECT_EQ(table.at(CustomLosePanel::kFullName), ResultPanelTemplates::kLosePanelGuid);
    EXPECT_EQ(table.at(varno::kRestartPanelFullName), ResultPanelTemplates::kRestartPanelGuid);
}

TEST_F(GameResultScreen, AWinOffersTheFactorAndTheVideoPaysBaseTimesFactor) {
    user.Data().CurrentLevelNumber = 1;
    // Set before the level ends, so the count is in place when the offer is made. Index 1 picks
    // the second factor, and 100 coins times 3 gives the 300 on the button.
    resultData->SetProfitMultiplierTryIndex(1);  // one decline so far: x3 from [2, 3, 5]
    EndLevel(true);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    auto& money = Money();
    EXPECT_EQ(money.m_multiplierYesTitleText->text(), "x3");
    EXPECT_EQ(money.m_multiplierProfitText->text(), "300");
    EXPECT_EQ(money.m_moneyProfitText->text(), "100");
    EXPECT_TRUE(Shown(money.m_multiplierYesButton));
    EXPECT_FALSE(Shown(money.m_NoThanksButton));  // revealed a while later
    EXPECT_FALSE(Shown(money.NoMultiplierReplay()));
    engine.RunSeconds(2.6);
    EXPECT_TRUE(Shown(money.m_NoThanksButton));

    // A refused video pays nothing and leaves both choices open.
    ads.rewarded = FakeAds::Rewarded::Refused;
    // The assertion says only that the button took the press. Whether anything was paid shows in
    // the balance, which must still be 50.
    ASSERT_TRUE(Click("ResultPanel.m_multiplierYesButton"));
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 50);
    EXPECT_FALSE(money.Received());
    ads.rewarded = FakeAds::Rewarded::Watched;
    ASSERT_TRUE(Click("ResultPanel.m_multiplierYesButton"));
    // The product replaces the base instead of being added to it: 50 + 100 * 3 = 350, not 450.
    // Taking the offer also puts the try index back to 0, the place of the lowest factor.
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 350);
    EXPECT_EQ(resultData->ProfitMultiplierTryIndex(), 0);
    EXPECT_EQ(ads.placements.back(), "result_screen_multi_coins");
    money.m_NoThanksButton->Click();  // paid already: ignored
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 350);
    ASSERT_TRUE(ReturnedToMenu());
    EXPECT_EQ(returnsToMenu, 1);
    EXPECT_FALSE(ui->IsShow(std::string(ResultPanelTemplates::kResultPanelGuid)));
    EXPECT_FALSE(ui->IsShow<varno::CoinsPanel>());
    EXPECT_TRUE(ui->TryGetPanel<TransactPanel>());  // left behind the curtain
}

TEST_F(GameResultScreen, DecliningPaysTheBaseAndMovesTheNextOfferOn) {
    user.Data().CurrentLevelNumber = 1;
    EndLevel(true);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    EXPECT_EQ(Money().m_multiplierYesTitleText->text(), "x2");
    // The decline button is revealed with a delay after a win that has an offer, so the click has
    // to wait for it.
    engine.RunSeconds(2.6);
    ASSERT_TRUE(Click("ResultPanel.m_NoThanksButton"));
    // Only the base is paid, 50 + 100 = 150, and the try index goes from 0 to 1, which turns the
    // x2 of this offer into x3 for the next.
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 150);
    EXPECT_EQ(resultData->ProfitMultiplierTryIndex(), 1);
    ASSERT_TRUE(ReturnedToMenu());

    // The next level's offer: the decline count is shared by every level.
    user.Data().CurrentLevelNumber = 4;
    returnsToMenu = 0;
    EndLevel(true);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    EXPECT_EQ(Money().m_multiplierYesTitleText->text(), "x3");
}

TEST_F(GameResultScreen, AWinWithoutAnOfferStillPaysItsBaseThroughContinue) {
    auto& table = app.container.Resolve<varno::LevelMultipliersConfig>();
    // An empty table leaves no factor to offer. The table is a shared resource, which is why
    // TearDown unloads it.
    table.SetItems({});
    EndLevel(true);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    auto& money = Money();
    EXPECT_TRUE(money.IsShowedValue());
    EXPECT_FALSE(money.m_multiplierRectTransform->gameObject().activeSelf());
    EXPECT_FALSE(Shown(money.m_NoThanksButton));
    ASSERT_TRUE(Shown(money.NoMultiplierContinue()));
    // With no offer to decline, the continue button is the one that pays: 50 + 100 = 150, with no
    // video requested.
    ASSERT_TRUE(Click("ResultPanel.m_noMultiplierContinue"));
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 150);
    EXPECT_EQ(resultData->ProfitMultiplierTryIndex(), 0);  // nothing was declined
    EXPECT_TRUE(ads.placements.empty());
    ASSERT_TRUE(ReturnedToMenu());
}

TEST_F(GameResultScreen, ADefeatPaysItsBaseThroughNoThanksAndOffersAReplay) {
    auto& table = app.container.Resolve<varno::LevelMultipliersConfig>();
    table.SetItems({});
    // With this flag off a defeat goes straight to the result panel; under the fixture's own
    // settings the lose panel comes first.
    config->ReadValues(engine::Json::parse(R"({"m_showLosePanelOnLose": false})"));
    EndLevel(false);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    auto& money = Money();
    // Nothing is offered here, so the button is expected as soon as the panel has settled, without
    // the delay of a win.
    EXPECT_TRUE(Shown(money.m_NoThanksButton));
    EXPECT_TRUE(Shown(money.NoMultiplierReplay()));
    EXPECT_FALSE(Shown(money.NoMultiplierContinue()));
    // The short variants are not in use: none stands over the buttons that are.
    EXPECT_FALSE(Shown(money.m_noMultiplierContinueShort));
    EXPECT_FALSE(Shown(money.m_noMultiplierReplayShort));
    ASSERT_TRUE(Click("ResultPanel.m_NoThanksButton"));
    money.m_NoThanksButton->Click();  // a second press is ignored
    // Two presses pay once: 150, where a second payout would have made it 250.
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 150);
    ASSERT_TRUE(ReturnedToMenu());
}

TEST_F(GameResultScreen, ReplayRestartsTheLevelBehindTheCurtain) {
    config->ReadValues(engine::Json::parse(R"({"m_showLosePanelOnLose": false})"));
    EndLevel(false);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    ASSERT_TRUE(Click("ResultPanel.m_noMultiplierReplay"));
    // The two waits bracket the restart: it must not have happened 0.5 seconds after the press,
    // and must have happened by 1.2 seconds.
    engine.RunSeconds(0.5);
    EXPECT_EQ(restarts, 0);  // the curtain is closing first
    EXPECT_TRUE(ui->TryGetPanel<TransactPanel>());
    engine.RunSeconds(0.7);
    EXPECT_EQ(restarts, 1);
    // Replay gives up the level's 100 coins, so the balance stays at its starting 50.
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 50);
}

TEST_F(GameResultScreen, TheLosePanelWaitsAndItsRetryPressedTwiceReturnsToTheMenuOnce) {
    EndLevel(false);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kLosePanelGuid));
    auto* lose = ui->TryGetPanel<CustomLosePanel>();
    ASSERT_TRUE(lose);
    EXPECT_TRUE(lose->m_middleImageWidget->gameObject().activeSelf());
    EXPECT_TRUE(Shown(lose->m_reviveDefaultButton));
    EXPECT_FALSE(Shown(lose->m_reviveSmallButton));
    engine.RunSeconds(8.0);  // no countdown
    EXPECT_TRUE(ui->IsShow<CustomLosePanel>());

    ASSERT_TRUE(Click("CustomLosePanel.m_reviveDefaultButton"));
    // Calling the handler directly goes round the button's interactable flag, so the panel itself
    // has to ignore the repeat.
    lose->OnRestartLevel();  // the second press, also when the button would still take it
    EXPECT_FALSE(lose->m_reviveDefaultButton->interactable());
    engine.RunSeconds(0.5);
    EXPECT_EQ(returnsToMenu, 0);
    ASSERT_TRUE(engine.RunUntil([&] { return returnsToMenu > 0 && !ui->IsShow<CustomLosePanel>(); }, 600));
    // The extra time gives a second return, had the repeated press queued one, the chance to
    // arrive before the count is checked.
    engine.RunSeconds(1.5);
    EXPECT_EQ(returnsToMenu, 1);
    // In spite of the handler's name, retry on this panel leads to the menu and raises no restart
    // event.
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_DOUBLE_EQ(user.CoinsCount(), 50);
}

TEST_F(GameResultScreen, SkippingTheLosePanelGoesOnToTheResultPanel) {
    EndLevel(false);
    ASSERT_TRUE(Settled(ResultPanelTemplates::kLosePanelGuid));
    ASSERT_TRUE(Click("CustomLosePanel.m_skipButton"));
    // The same session carries on from one panel to the other; the level is not ended a second
    // time.
    ASSERT_TRUE(Settled(ResultPanelTemplates::kResultPanelGuid));
    EXPECT_FALSE(ui->IsShow<CustomLosePanel>());
    EXPECT_TRUE(Shown(Money().m_NoThanksButton));
}

// Needs no fixture: an engine to hold the objects is enough, and the image is assigned by hand
// because no template fills it in.
TEST(MiddleImage, ShowsTheMoneyPictureOnlyAfterAWin) {
    engine::Engine engine;
    auto* object = engine::GameObject::Create("Middle");
    auto& widget = object->AddComponent<MiddleImageWidget>();
    widget.m_moneyImage = &engine::GameObject::Create("Money", &object->transform())->AddComponent<engine::Image>();
    auto record = std::make_shared<varno::ResultTitleWidgetData>();
    record->IsWin = false;
    widget.ShowWidget(record, true);
    EXPECT_FALSE(widget.m_moneyImage->gameObject().activeSelf());
    record->IsWin = true;
    widget.ShowWidget(record, true);
    EXPECT_TRUE(widget.m_moneyImage->gameObject().activeSelf());
    // Done while the picture is on, so a null record treated as a defeat would show up as a hidden
    // picture.
    widget.ShowWidget(nullptr, true);  // no record: the picture stays as it is
    EXPECT_TRUE(widget.m_moneyImage->gameObject().activeSelf());
}

}  // namespace
}  // namespace zaffle
