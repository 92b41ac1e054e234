// The result screen's framework parts: the multiplier table, the countdown, the session
// filler, the result panel's widget chains and the controller's walk through the screens,
// over real panels shown by a panel manager.
#include "../../core/modules/model/ModelTestSupport.h"
#include "ResultScreenServices.h"
#include "ads/contract/IAds.h"
#include "tests/support/ads/FakeAds.h"
#include "tests/support/assets/TemplateEntry.h"
#include "core/modules/coins/CoinsAwaiter.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/model/User.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/ContentPaths.h"
#include "engine/assets/Resources.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/result/LevelMultipliersConfig.h"
#include "gamecore/result/LosePanel.h"
#include "gamecore/result/MoneyProfitWidget.h"
#include "gamecore/result/ResultLevelWidget.h"
#include "gamecore/result/ResultPanel.h"
#include "gamecore/result/ResultScreenController.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultScreenInstaller.h"
#include "gamecore/result/ResultScreenSessionFiller.h"
#include "gamecore/result/ResultTitleWidget.h"
#include "gamecore/result/TimerWidget.h"
#include "gamecore/states/StateManagerProxy.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace varno {
namespace {

using engine::GameObject;
using engine::RectTransform;
using Item = LevelMultipliersConfig::LevelMultipliersItem;
using varno::testing::FakeAds;

// ---- The multiplier table -------------------------------------------------------------

struct MultiplierCase {
    const char* what;
    std::vector<Item> table;
    // Interval for levels past the table's last entry. In the rows below d is level + 1: with
    // period 2, level 3 gives d = 4, which divides evenly and yields an offer, while level 2 gives
    // 3 and yields 1, no multiplier. Period 0 turns offers past the table off.
    int period;
    int level;
    // How many offers were declined so far. It indexes the entry's factors and stops at the last
    // one, so 7 with {2, 3, 5} still gives 5.
    int tryIndex;
    int expected;
};

class LevelMultipliers : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(LevelMultipliers, PicksTheFactorForTheLevelAndTheDeclines) {
    const MultiplierCase& c = GetParam();
    LevelMultipliersConfig config;
    config.SetItems(c.table);
    config.SetShowMultiplierEachLevel(c.period);
    EXPECT_EQ(config.GetLevelMultiplier(c.level, c.tryIndex), c.expected) << c.what;
}

const std::vector<Item> kOneEntry = {{0, {2, 3, 5}}};
// Levels 1 and 2 have no entry yet lie below the last level, 3, so they give 1 instead of being
// treated as past the table.
const std::vector<Item> kGapped = {{0, {2}}, {3, {4}}};

INSTANTIATE_TEST_SUITE_P(
    Table, LevelMultipliers,
    ::testing::Values(MultiplierCase{"no declines: the first factor", kOneEntry, 1, 0, 0, 2},
                      MultiplierCase{"one decline moves one factor on", kOneEntry, 1, 0, 1, 3},
                      MultiplierCase{"two declines", kOneEntry, 1, 0, 2, 5},
                      MultiplierCase{"more declines keep the last factor", kOneEntry, 1, 0, 7, 5},
                      MultiplierCase{"past the table, period 1: an entry every level", kOneEntry, 1, 3, 0, 2},
                      MultiplierCase{"past the table, escalation applies too", kOneEntry, 1, 3, 1, 3},
                      MultiplierCase{"period 2, d = 4: an offer", kOneEntry, 2, 3, 0, 2},
                      MultiplierCase{"period 2, d = 3: none", kOneEntry, 2, 2, 0, 1},
                      MultiplierCase{"period 0: nothing past the table", kOneEntry, 0, 3, 0, 1},
                      MultiplierCase{"a level inside the table without its entry", kGapped, 1, 1, 0, 1},
                      MultiplierCase{"level + 1 = max is still inside", kGapped, 1, 2, 0, 1},
                      MultiplierCase{"its own entry", kGapped, 1, 3, 0, 4},
                      MultiplierCase{"an entry without factors", {{0, {}}}, 1, 0, 0, 1},
                      MultiplierCase{"an empty table", {}, 1, 0, 0, 1}));

TEST(LevelMultipliersRandom, PastTheTableEveryEntryCanBePicked) {
    // A fixed seed makes the 200 draws the same on every run. Level 10 lies past the last entry,
    // level 2, where an entry is drawn at random; with one factor each, the set shows which
    // entries came up, and its equality also rules out a 1, the result without an offer.
    engine::Random::InitState(5);
    LevelMultipliersConfig config;
    config.SetItems({{0, {2}}, {1, {3}}, {2, {4}}});
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(config.GetLevelMultiplier(10, 0));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(LevelMultipliersContent, TheGameTableReadsFromContentAndFromTheRemoteKeys) {
    RegisterResultScreenAssetTypes();
    auto config = engine::Resources::Load<LevelMultipliersConfig>(LevelMultipliersConfig::ResourceName);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Items(), kOneEntry);
    EXPECT_EQ(config->ShowMultiplierEachLevel(), 1);
    // The escalation of the shipped table, then a watched video starts it again.
    EXPECT_EQ(config->GetLevelMultiplier(0, 0), 2);
    EXPECT_EQ(config->GetLevelMultiplier(0, 1), 3);
    EXPECT_EQ(config->GetLevelMultiplier(0, 2), 5);
    EXPECT_EQ(config->GetLevelMultiplier(0, 3), 5);
    // Level 5 is past the single entry; with period 1 it still gets an offer, at the first factor
    // because nothing was declined.
    EXPECT_EQ(config->GetLevelMultiplier(5, 0), 2);

    LevelMultipliersConfig remote;
    ASSERT_TRUE(remote.SetJsonToConfig("levels_multipliers_config_list", R"([{"level":2,"multipliers":[4,6]}])"));
    ASSERT_TRUE(remote.SetJsonToConfig("show_multiplier_each_level", "3"));
    EXPECT_EQ(remote.Items(), (std::vector<Item>{{2, {4, 6}}}));
    EXPECT_EQ(remote.ShowMultiplierEachLevel(), 3);
    // An entry without its level is refused, and the caller learns it from the false result.
    EXPECT_FALSE(remote.SetJsonToConfig("levels_multipliers_config_list", R"([{"multipliers":[4]}])"));
}

// ---- The countdown ----------------------------------------------------------------------

class Countdown : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = GameObject::CreateWith<RectTransform>("Timer");
        timer = &object->AddComponent<TimerWidget>();
        text = &GameObject::CreateWith<RectTransform>("Time", &object->transform())->AddComponent<engine::Text>();
        image = &GameObject::CreateWith<RectTransform>("Ring", &object->transform())->AddComponent<engine::Image>();
        timer->m_timeText = text;
        timer->m_progressImage = image;
    }
    // Makes a record whose callback counts into finished and checks that the timer passes itself.
    // The callback holds this fixture, so the record must not be used beyond the test.
    std::shared_ptr<TimerWidgetData> Record(float seconds) {
        auto data = std::make_shared<TimerWidgetData>();
        data->Seconds = seconds;
        data->EventTimerFinished = [this](TimerWidget* widget) {
            ++finished;
            EXPECT_EQ(widget, timer);
        };
        return data;
    }

    engine::Engine engine;
    TimerWidget* timer = nullptr;
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    int finished = 0;
};

TEST_F(Countdown, FiveSecondsShowFiveToOneThenZeroAndCallBackOnce) {
    timer->ShowWidget(Record(5.0f), false);
    std::vector<std::string> shown{text->text()};
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // Reads the text after every frame but keeps it only when it changes, so the list does not
    // depend on the frame length. The bound of 400 frames makes a countdown that never ends fail
    // the checks below instead of looping forever.
    for (int frame = 0; frame < 400 && finished == 0; ++frame) {
        engine.Tick();
        if (shown.back() != text->text()) shown.push_back(text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    engine.RunSeconds(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, HidingStopsItAndShowingAgainStartsOver) {
    timer->ShowWidget(Record(5.0f), false);
    // 2.2 of 5 seconds leave 2.8, which is shown as 3.
    engine.RunSeconds(2.2);
    EXPECT_EQ(text->text(), "3");
    timer->HideWidget(false);
    // Longer than the 2.8 seconds left, so a countdown still running would have finished here.
    engine.RunSeconds(4.0);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(timer->IsCounting());

    // The second run starts from its own 2 seconds, not from the 2.8 left over, and accounts for
    // the only callback.
    timer->ShowWidget(Record(2.0f), false);
    EXPECT_EQ(text->text(), "2");
    engine.RunSeconds(2.5);
    EXPECT_EQ(finished, 1);
}

// ---- Panels, filler and controller over a panel manager -------------------------------

constexpr const char* kResultGuid = "1a000000000000000000000000000001";
// These ids tie three places together: the catalog entry, the panel name map and the IsShow or
// HidePanel calls in the tests. They must differ, as the tests tell panels apart by them.
constexpr const char* kLoseGuid = "1a000000000000000000000000000002";
constexpr const char* kRestartGuid = "1a000000000000000000000000000003";
constexpr const char* kOtherGuid = "1a000000000000000000000000000004";
constexpr const char* kCoinsGuid = "1a000000000000000000000000000005";

// A panel with no behaviour of its own. It serves as the generic UiPanel screen and, through the
// coins id, in place of the coins panel.
struct OtherPanel : UIPanel {
    static constexpr const char* kFullName = "Tests.OtherPanel";
    const char* FullName() const override { return kFullName; }
};

// A result panel with a title and a level widget in one queue and a second queue holding
// only a level widget.
GameObject* BuildResultPanel(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
    auto& panel = root->AddComponent<ResultPanel>();
    auto* rays = GameObject::CreateWith<RectTransform>("Rays", &root->transform());
    panel.m_raysRectTransform = RectTransform::Of(*rays);
    auto& title = GameObject::CreateWith<RectTransform>("Title", &root->transform())->AddComponent<ResultTitleWidget>();
    auto& level = GameObject::CreateWith<RectTransform>("Level", &root->transform())->AddComponent<ResultLevelWidget>();
    level.m_levelText = &GameObject::CreateWith<RectTransform>("Text", &level.gameObject().transform())
                             ->AddComponent<engine::Text>();
    auto& second = GameObject::CreateWith<RectTransform>("Level2", &root->transform())->AddComponent<ResultLevelWidget>();
    // The tests reach widgets by these positions: [0][0] is the title, [0][1] the level behind it,
    // [1][0] the lone level of the second queue.
    panel.m_resultWidgetQueues = {{{&title, &level}}, {{&second}}};
    return root;
}

template <typename TPanel>
GameObject* BuildLosePanel(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
    auto& panel = root->AddComponent<TPanel>();
    auto button = [&](const char* name) {
        return &GameObject::CreateWith<RectTransform>(name, &root->transform())->AddComponent<engine::Button>();
    };
    panel.m_reviveDefaultButton = button("Revive");
    panel.m_reviveSmallButton = button("ReviveSmall");
    panel.m_skipButton = button("Skip");
    panel.m_timerWidget = &GameObject::CreateWith<RectTransform>("Timer", &root->transform())->AddComponent<TimerWidget>();
    return root;
}

GameObject* BuildOtherPanel(const engine::ObjectTemplate& self, engine::Transform* parent) {
    auto* root = GameObject::CreateWith<RectTransform>(self.name, parent);
    root->AddComponent<OtherPanel>();
    return root;
}

class ResultScreen : public ::testing::Test {
protected:
    // The order matters. Templates and the catalog come first, then the name map, so that a panel
    // can be found by name, loaded by id and built. Next the container is filled, with the config,
    // the fake ads and the UI manager bound before app.Install. Only after the user is loaded and
    // the manager is set up is the controller resolved. A fatal failure in here keeps the test
    // body from running, while TearDown still runs.
    void SetUp() override {
        auto& templates = engine.Get<engine::TemplateRegistry>();
        templates.Register({"TestResultPanel", {}, &BuildResultPanel});
        templates.Register({"TestLosePanel", {}, &BuildLosePanel<LosePanel>});
        templates.Register({"TestRestartPanel", {}, &BuildLosePanel<RestartPanel>});
        templates.Register({"TestOtherPanel", {}, &BuildOtherPanel});
        // Built as an OtherPanel although its id is registered below under the CoinsPanel name:
        // the tests only need something to be shown under that id.
        templates.Register({"TestCoinsPanel", {}, &BuildOtherPanel});
        engine::Catalog catalog;
        for (auto [guid, name] : {std::pair{kResultGuid, "TestResultPanel"}, std::pair{kLoseGuid, "TestLosePanel"},
                                  std::pair{kRestartGuid, "TestRestartPanel"}, std::pair{kOtherGuid, "TestOtherPanel"},
                                  std::pair{kCoinsGuid, "TestCoinsPanel"}})
            ASSERT_TRUE(catalog.Add(testing::TemplateEntry(guid, name, name)));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        // Registration goes to a static provider under this group name, which TearDown uses to
        // remove it again; otherwise the map would outlive the test.
        UIPanelsGuidProvider::Register("Tests.ResultScreen", {{kResultPanelFullName, kResultGuid},
                                                              {kLosePanelFullName, kLoseGuid},
                                                              {kRestartPanelFullName, kRestartGuid},
                                                              {OtherPanel::kFullName, kOtherGuid},
                                                              {CoinsPanel::kFullName, kCoinsGuid}});

        auto& c = app.container;
        engine::SignalBusInstaller::Install(c);
        UIInstaller::Install(c);
        c.Resolve<engine::SignalBus>().DeclareSignal<SessionArgsSignal>().OptionalSubscriber();  // as the game core does
        c.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
        config = std::make_shared<GameCoreConfig>();
        // The tests change this very object after installation, through SetItems or ReadValues, so
        // the container must share it and not hold a copy.
        c.Bind<GameCoreConfig>().FromInstance(config);
        multipliers = std::make_shared<LevelMultipliersConfig>();
        multipliers->SetItems(kOneEntry);
        c.Bind<LevelMultipliersConfig>().FromInstance(multipliers);
        c.Bind<IAds>().FromInstance(ads);
        services.BindInto(c);
        c.Resolve<engine::SignalBus>().DeclareSignal<CoinsAwaiter>().OptionalSubscriber();
        ui = &GameObject::Create("UIManager")->AddComponent<UIManager>();
        c.Bind<UIManager>().FromInstance(*ui);
        InstallResultScreenBindings(c);
        app.Install();
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
        ui->Setup(&c, &Bus(), nullptr);
        proxy = &c.Resolve<StateManagerProxy>();
        proxy->OnReturnToMenuEvent.Subscribe([this] { ++returnsToMenu; });
        proxy->OnLevelRestartEvent.Subscribe([this] { ++restarts; });
        controller = &c.Resolve<ResultScreenController>();
    }
    void TearDown() override { UIPanelsGuidProvider::Unregister("Tests.ResultScreen"); }

    engine::SignalBus& Bus() { return app.container.Resolve<engine::SignalBus>(); }
    // Feeds the items through the config's own JSON reading, with the result type written as text.
    // An item without a panel reference gets no such key.
    void SetItems(std::vector<GameCoreConfig::ResultScreenItem> items) {
        engine::Json values = engine::Json::object();
        values["m_resultScreenItems"] = engine::Json::array();
        for (const auto& item : items) {
            engine::Json j = {{"m_resultType", std::string(ToString(item.m_resultType))},
                              {"m_onWin", item.m_onWin},
                              {"m_onDefeat", item.m_onDefeat}};
            if (item.m_panelReference) j["m_panelReference"] = *item.m_panelReference;
            values["m_resultScreenItems"].push_back(j);
        }
        config->ReadValues(values);
    }
    static GameCoreConfig::ResultScreenItem Result(bool onWin = true, bool onDefeat = true) {
        GameCoreConfig::ResultScreenItem item;
        item.m_resultType = GameCoreConfig::ResultScreenType::Result;
        item.m_onWin = onWin;
        item.m_onDefeat = onDefeat;
        return item;
    }
    // Ends a level as the level-end state does: the session signal, then the result screen.
    void EndLevel(bool isWin, int restarts = 0) {
        // Records of the previous level must go first, because the filler keeps those it finds.
        // The signal then lets the filler add its records to this same session before Show passes
        // it on. The parameter restarts is the session's count and hides the fixture's counter of
        // the same name.
        session.Clear();
        session.IsWin = isWin;
        session.RestartsCount = restarts;
        Bus().Fire(SessionArgsSignal{session});
        controller->Show(app.container, session);
    }
    // Being shown is not enough: the manager must also have no command in progress, so that a test
    // does not act in the middle of a panel change. False means the limit of 600 was reached.
    bool Settled(const char* guid) {
        return engine.RunUntil([&] { return ui->IsShow(guid) && ui->CommandsInProgress().empty(); }, 600);
    }
    // Waits for an empty panel list, not just for one hidden panel, so a screen that follows keeps
    // this from becoming true.
    bool AllHidden() {
        return engine.RunUntil([&] { return ui->Panels().empty() && ui->CommandsInProgress().empty(); }, 600);
    }

    engine::Engine engine;
    // Members are initialised in the order they are declared: app needs store, and user is bound
    // through app, so these lines cannot be swapped freely.
    engine::PreferenceStore store;
    model_test::AppStart app{store};
    result_test::ResultScreenServices services;
    User& user = app.Bind<User>();
    std::shared_ptr<GameCoreConfig> config;
    std::shared_ptr<LevelMultipliersConfig> multipliers;
    FakeAds ads;
    UIManager* ui = nullptr;
    StateManagerProxy* proxy = nullptr;
    ResultScreenController* controller = nullptr;
    SessionArgs session;
    int returnsToMenu = 0;
    int restarts = 0;
};

TEST_F(ResultScreen, TheFillerMakesTheStandardRecordsAndKeepsThoseTheLevelMade) {
    // The game-core module finds the controller by its contract; the filler was made without being asked for.
    EXPECT_EQ(app.container.TryResolve<IResultScreenController>(), controller);
    user.Data().CurrentLevelNumber = 1;
    app.container.Resolve<ResultScreenData>().SetProfitMultiplierTryIndex(1);
    session.IsWin = true;
    Bus().Fire(SessionArgsSignal{session});
    // The filler writes into the session passed with the signal, so the records are there right
    // after Fire, with no frame in between.
    ASSERT_TRUE(session.GetWidgetArgs<ResultTitleWidgetData>());
    EXPECT_TRUE(session.GetWidgetArgs<ResultTitleWidgetData>()->IsWin);
    EXPECT_EQ(session.GetWidgetArgs<ResultLevelWidgetData>()->LevelNumber, 1);
    EXPECT_EQ(session.GetWidgetArgs<MoneyProfitData>()->Multiplier, 3);  // level index 0, one decline
    EXPECT_TRUE(session.GetWidgetArgs<MoneyProfitData>()->IsWin);

    session.Clear();
    session.GetOrCreateWidgetArgs<ResultTitleWidgetData>()->IsWin = true;  // the level's own verdict
    session.GetOrCreateWidgetArgs<MoneyProfitData>()->SoftMoneyProfit = 100;
    // The session now says defeat while the level's title record says win. The title must stay a
    // win, and the level's 100 coins must survive the filler completing the money record.
    session.IsWin = false;
    Bus().Fire(SessionArgsSignal{session});
    EXPECT_TRUE(session.GetWidgetArgs<ResultTitleWidgetData>()->IsWin);
    EXPECT_FALSE(session.GetWidgetArgs<MoneyProfitData>()->IsWin);
    EXPECT_DOUBLE_EQ(session.GetWidgetArgs<MoneyProfitData>()->SoftMoneyProfit, 100);
}

TEST_F(ResultScreen, AWinShowsTheResultPanelAndItsHidingReturnsToTheMenu) {
    SetItems({Result()});
    EndLevel(true);
    ASSERT_TRUE(Settled(kResultGuid));
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(returnsToMenu, 0);
    // Hiding the panel is what moves the controller on. With no item left it returns to the menu
    // and goes inactive.
    ui->HidePanel(kResultGuid);
    ASSERT_TRUE(AllHidden());
    EXPECT_EQ(returnsToMenu, 1);
    EXPECT_FALSE(controller->IsActive());
}

TEST_F(ResultScreen, TheResultPanelChainsItsWidgetsAndSkipsThoseWithoutARecord) {
    SetItems({Result()});
    EndLevel(true);
    ASSERT_TRUE(Settled(kResultGuid));
    auto* panel = ui->TryGetPanel<ResultPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->m_raysRectTransform->gameObject().activeSelf());
    UiAnimatedWidget* title = panel->m_resultWidgetQueues[0].m_resultWidgetItems[0];
    UiAnimatedWidget* level = panel->m_resultWidgetQueues[0].m_resultWidgetItems[1];
    UiAnimatedWidget* second = panel->m_resultWidgetQueues[1].m_resultWidgetItems[0];
    // The filler made both records, so the title leads the first queue and the level widget waits,
    // inactive, until the title is hidden.
    EXPECT_TRUE(title->IsShowedValue());
    EXPECT_FALSE(level->IsShowedValue());
    EXPECT_FALSE(level->gameObject().activeSelf());
    EXPECT_TRUE(second->IsShowedValue());  // its own queue starts at once
    // Hiding the title starts the next widget within the call, so the checks need no frame in
    // between.
    title->HideWidget(false);
    EXPECT_TRUE(level->IsShowedValue());
    EXPECT_TRUE(level->gameObject().activeSelf());

    // A session without a title record: the level widget leads its queue.
    ui->HidePanel(kResultGuid);
    ASSERT_TRUE(AllHidden());
    session.Clear();
    session.IsWin = true;
    session.GetOrCreateWidgetArgs<ResultLevelWidgetData>()->LevelNumber = 4;
    // Show is called directly, not through EndLevel: firing the signal would let the filler add
    // the missing title record.
    controller->Show(app.container, session);
    ASSERT_TRUE(Settled(kResultGuid));
    // The first panel was hidden, so its pointers must not be relied on; panel and widgets are
    // fetched again.
    panel = ui->TryGetPanel<ResultPanel>();
    title = panel->m_resultWidgetQueues[0].m_resultWidgetItems[0];
    level = panel->m_resultWidgetQueues[0].m_resultWidgetItems[1];
    EXPECT_FALSE(title->IsShowedValue());
    EXPECT_FALSE(title->gameObject().activeSelf());
    EXPECT_TRUE(level->IsShowedValue());
}

TEST_F(ResultScreen, ADefeatShowsTheRestartLoseOrResultPanel) {
    SetItems({Result()});
    // A defeat with the session's restart count at 1 leads to the restart panel, with 0 to the
    // lose panel, and with the lose panel switched off to the result panel.
    EndLevel(false, 1);
    ASSERT_TRUE(Settled(kRestartGuid));
    EXPECT_FALSE(ui->IsShow(kLoseGuid));
    // The free restart asks no video.
    ASSERT_TRUE(ui->TryGetPanel<RestartPanel>()->m_reviveDefaultButton->Click());
    ASSERT_TRUE(AllHidden());
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_FALSE(controller->IsActive());

    EndLevel(false, 0);
    ASSERT_TRUE(Settled(kLoseGuid));
    // The controller is stopped before its panel is hidden; a walk still active could go on to the
    // next screen, and AllHidden would not be reached.
    controller->Hide();
    ui->HidePanel(kLoseGuid);
    ASSERT_TRUE(AllHidden());

    // Gives one key only; the result item set at the start must stay in place for its panel to
    // appear below.
    engine::Json values = {{"m_showLosePanelOnLose", false}};
    config->ReadValues(values);
    EndLevel(false, 0);
    ASSERT_TRUE(Settled(kResultGuid));
    EXPECT_FALSE(ui->IsShow(kLoseGuid));
}

TEST_F(ResultScreen, TheLosePanelCountdownEndsOnTheResultPanel) {
    SetItems({Result()});
    EndLevel(false, 0);
    ASSERT_TRUE(Settled(kLoseGuid));
    auto* lose = ui->TryGetPanel<LosePanel>();
    ASSERT_TRUE(lose->m_timerWidget->IsCounting());
    // At 4.5 seconds the lose panel is still up; the rest of the countdown and the change of
    // panels run inside Settled.
    engine.RunSeconds(4.5);
    EXPECT_TRUE(ui->IsShow(kLoseGuid));
    ASSERT_TRUE(Settled(kResultGuid));
    EXPECT_FALSE(ui->IsShow(kLoseGuid));
    EXPECT_EQ(returnsToMenu, 0);
}

TEST_F(ResultScreen, TheLosePanelRevivesOnlyAfterAWatchedVideo) {
    SetItems({Result()});
    EndLevel(false, 0);
    ASSERT_TRUE(Settled(kLoseGuid));
    auto* lose = ui->TryGetPanel<LosePanel>();
    // A refused video leaves the panel open and the button usable, so the second click can ask
    // again.
    ads.rewarded = FakeAds::Rewarded::Refused;
    lose->m_reviveDefaultButton->Click();
    engine.RunFrames(5);
    EXPECT_TRUE(ui->IsShow(kLoseGuid));
    EXPECT_EQ(restarts, 0);
    ads.rewarded = FakeAds::Rewarded::Watched;
    lose->m_reviveDefaultButton->Click();
    ASSERT_TRUE(AllHidden());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ads.placements, (std::vector<std::string>{"level_revive", "level_revive"}));
}

TEST_F(ResultScreen, ScreensForTheOtherOutcomeAreSkippedAndPanelsChainOn) {
    GameCoreConfig::ResultScreenItem other;
    other.m_resultType = GameCoreConfig::ResultScreenType::UiPanel;
    other.m_panelReference = kOtherGuid;
    // For a win the first item does not count, being for defeats only, nor does the second, which
    // is for neither outcome. The generic panel therefore comes first, and the last item follows
    // once that is hidden.
    SetItems({Result(false, true), Result(false, false), other, Result(true, false)});
    EndLevel(true);
    ASSERT_TRUE(Settled(kOtherGuid));
    EXPECT_FALSE(ui->IsShow(kResultGuid));
    ui->HidePanel(kOtherGuid);
    ASSERT_TRUE(Settled(kResultGuid));
    ui->HidePanel(kResultGuid);
    ASSERT_TRUE(AllHidden());
    EXPECT_EQ(returnsToMenu, 1);
}

TEST_F(ResultScreen, NothingForTheOutcomeReturnsToTheMenuAtOnce) {
    // The only item is for wins, so Show finds nothing to display and returns to the menu within
    // the call; hence no waiting before the first check. The lose panel does not appear either.
    SetItems({Result(true, false)});
    EndLevel(false);
    EXPECT_EQ(returnsToMenu, 1);
    EXPECT_FALSE(controller->IsActive());
    engine.RunFrames(5);
    EXPECT_TRUE(ui->Panels().empty());
}

// The lose panel asked for a revive video and is gone before the reward arrives: the reward
// reaches nothing.
TEST_F(ResultScreen, ARewardArrivingAfterTheLosePanelIsGoneRestartsNothing) {
    SetItems({Result()});
    EndLevel(false, 0);
    ASSERT_TRUE(Settled(kLoseGuid));
    // Playing keeps the video open after the click, so the test decides when the reward comes.
    ads.rewarded = FakeAds::Rewarded::Playing;
    ui->TryGetPanel<LosePanel>()->m_reviveDefaultButton->Click();
    controller->Hide();
    ui->HidePanel(kLoseGuid);
    ASSERT_TRUE(AllHidden());
    // A true result confirms there was a video to finish, so the zero restarts below are not due
    // to a request that was never made.
    ASSERT_TRUE(ads.FinishRewardedVideo());
    engine.RunFrames(3);
    EXPECT_EQ(restarts, 0);
}

// ---- The coins widget outlived by its callbacks -----------------------------------------

class MoneyWidgetLifetime : public ResultScreen {
protected:
    // The base set-up comes first because the widget is injected from the container it fills.
    void SetUp() override {
        ResultScreen::SetUp();
        object = GameObject::CreateWith<RectTransform>("Money");
        widget = &object->AddComponent<MoneyProfitWidget>();
        auto button = [&](const char* name) {
            return &GameObject::CreateWith<RectTransform>(name, &object->transform())->AddComponent<engine::Button>();
        };
        widget->m_multiplierYesButton = button("Yes");
        widget->m_NoThanksButton = button("NoThanks");
        widget->Inject(app.container);
        coinsBefore = user.CoinsCount();
    }
    // Shows a record of 100 coins with multiplier 3, so that the balance tells the outcomes apart:
    // nothing paid, the plain 100, or a multiplied sum.
    void Show(bool isWin) {
        auto data = std::make_shared<MoneyProfitData>();
        data->IsWin = isWin;
        data->SoftMoneyProfit = 100;
        data->Multiplier = 3;
        widget->ShowWidget(data, true);
        // The widget brings the coins panel up to fly its coins into.
        ASSERT_TRUE(engine.RunUntil([&] { return ui->IsShow(kCoinsGuid); }, 600));
    }

    GameObject* object = nullptr;
    MoneyProfitWidget* widget = nullptr;
    double coinsBefore = 0;
};

TEST_F(MoneyWidgetLifetime, AVideoWatchedAfterTheWidgetIsGonePaysNothing) {
    Show(true);
    ads.rewarded = FakeAds::Rewarded::Playing;
    ASSERT_TRUE(widget->m_multiplierYesButton->Click());
    // The video is still playing when the widget is destroyed, so its end has to cope with a
    // widget that no longer exists.
    engine::DestroyImmediate(object);
    ASSERT_TRUE(ads.FinishRewardedVideo());
    EXPECT_DOUBLE_EQ(user.CoinsCount(), coinsBefore);
}

TEST_F(MoneyWidgetLifetime, CoinsLandingAfterTheWidgetIsGoneCloseNothing) {
    std::optional<CoinsAwaiter> flight;
    // Keeps a copy of the awaiter so the test can end the flight itself. flight is declared before
    // the subscription, so it outlives the handler that refers to it.
    auto subscription = Bus().SubscribeScoped<CoinsAwaiter>([&](const CoinsAwaiter& awaiter) { flight = awaiter; });
    Show(false);
    ASSERT_TRUE(widget->m_NoThanksButton->Click());
    ASSERT_TRUE(flight);
    EXPECT_DOUBLE_EQ(user.CoinsCount(), coinsBefore + 100);  // paid at once; only the flight is left
    engine::DestroyImmediate(object);
    // Acts as the coins arriving, now that the widget which started them no longer exists.
    flight->InvokeCallback();
    engine.RunFrames(3);
    EXPECT_TRUE(ui->IsShow(kCoinsGuid));  // nobody asked for the panels to close
}

}  // namespace
}  // namespace varno
