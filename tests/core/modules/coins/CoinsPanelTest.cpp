/*
 * Runs the coins panel, built from its content file, against a loaded User and checks how its
 * counter follows the coin amount. A payer first fires a CoinsAwaiter on the signal bus, with the
 * amount, a start point and a callback, and then changes the user's coins. The panel keeps the
 * awaiter until that change arrives: a rise sends coins flying and moves the counter as they land,
 * while a change that brings no rise sets the counter and calls back at once. Without an awaiter
 * the counter jumps. Hiding the panel ends its flight and its subscription.
 */
#include "../model/ModelTestSupport.h"

#include "core/modules/coins/CoinsInstaller.h"
#include "core/modules/coins/CoinsPanel.h"
#include "core/modules/coins/CoinsPanelGuids.h"
#include "core/modules/coins/CoinsPanelTemplate.h"
#include "core/modules/coins/FlyMultipleItemLogic.h"
#include "core/modules/model/User.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace varno;

namespace {

// Nothing sets playing back to false, so after the first Play the effect reports that it is
// playing for the rest of the test. A panel that called Play without asking IsPlaying first would
// push plays past 1.
class FakeEffect final : public IParticleEffect {
public:
    bool IsPlaying() const override { return playing; }
    void Play() override {
        playing = true;
        ++plays;
    }
    bool playing = false;
    int plays = 0;
};

// The real coins panel from its content file, shown by the panel manager over a loaded
// profile, with a button-like start point for the coins.
class CoinsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the random sequence, so that checks made at set times do not vary from run to run.
        engine::Random::InitState(11);
        engine::SignalBusInstaller::Install(app.container);
        UIInstaller::Install(app.container);
        CoinsInstaller::Install(app.container);
        app.Install();
        ASSERT_EQ(model_test::Run(user.GetLoader()), true);
        user.SetCoinsCount(50);

        RegisterCoinsPanelTemplate(engine.Get<engine::TemplateRegistry>());
        engine::Catalog catalog;
        // Showing the panel takes two lookups: the provider turns the panel's full name into a
        // GUID, and the catalogue turns that GUID into the template and its content file. Both
        // registrations must use the same GUID.
        engine::CatalogEntry entry;
        entry.guid = std::string(CoinsPanelGuids::kCoinsPanel);
        entry.address = "CoinsPanel";
        entry.kind = engine::AssetKind::ObjectTemplate;
        entry.templateName = CoinsPanelTemplate::kName;
        entry.file = "ui/panels/coins_panel.json";
        ASSERT_TRUE(catalog.Add(std::move(entry)));
        engine.Get<engine::AssetStore>().SetCatalog(std::move(catalog), engine::ContentPath(""));
        UIPanelsGuidProvider::Register("Tests.CoinsPanels", {{CoinsPanel::kFullName, std::string(CoinsPanelGuids::kCoinsPanel)}});

        auto* root = engine::GameObject::Create("UI");
        ui = &root->AddComponent<UIManager>();
        ui->Setup(&app.container, &Bus(), nullptr);
        payer = engine::RectTransform::CreateObject("PayButton");
        payer->transform().SetPosition({540, 300, 0});
    }
    // The provider's registrations are static and outlast the fixture, so each test takes its own
    // away.
    void TearDown() override { UIPanelsGuidProvider::Unregister("Tests.CoinsPanels"); }

    engine::SignalBus& Bus() { return app.container.Resolve<engine::SignalBus>(); }

    CoinsPanel* Show(std::shared_ptr<UIPanelData> data = nullptr) {
        auto command = ui->ShowPanel<CoinsPanel>(std::move(data));
        // EXPECT rather than ASSERT, since a function that returns a value cannot use a fatal
        // assertion; after a failure the caller still gets whatever TryGetPanel finds.
        EXPECT_TRUE(engine.RunUntil([&] { return command->IsCompleted() && ui->IsShow<CoinsPanel>(); }, 600));
        return ui->TryGetPanel<CoinsPanel>();
    }
    // Announces a payment and adds it, as a payer does.
    void Pay(double coins) {
        // The order matters: the awaiter has to be waiting when the amount changes, or the counter
        // would jump and no coins would fly.
        Bus().Fire(CoinsAwaiter(coins, &payer->transform(), [this] { ++callbacks; }));
        user.SetCoinsCount(user.CoinsCount() + coins);
    }
    // Counts the active tweens of the whole engine, not just the panel's, so another tween running
    // at the same time would upset the expected numbers.
    std::size_t FlyingTimelines() { return engine.Get<engine::Tweens>().ActiveCount(); }

    engine::Engine engine;
    engine::LogCapture log;
    engine::PreferenceStore store;
    // Members are built in the order declared: app takes the store and user comes from app, so
    // neither can move up. Binding User here puts it in place before SetUp installs the app.
    model_test::AppStart app{store};
    User& user = app.Bind<User>();
    UIManager* ui = nullptr;
    engine::GameObject* payer = nullptr;
    int callbacks = 0;
};

TEST_F(CoinsPanelTest, TheTemplateIsLaidOutFromItsContentFile) {
    CoinsPanel* panel = Show();
    ASSERT_NE(panel, nullptr);
    // Over the result screen and its dim (20), where the coins fly in; under the curtain (40).
    EXPECT_EQ(panel->m_layerOrder, 30);
    EXPECT_EQ(panel->m_defaultFormat, "0");
    ASSERT_NE(panel->m_coinsValue, nullptr);
    ASSERT_NE(panel->m_targetTag, nullptr);
    ASSERT_NE(panel->m_coinPool, nullptr);
    ASSERT_NE(panel->m_contentRectTransform, nullptr);
    EXPECT_EQ(panel->m_contentRectTransform->anchoredPosition(), engine::Vector2(320, -44));
    EXPECT_EQ(panel->m_contentRectTransform->anchorMin(), engine::Vector2(0.5f, 1.0f));
    EXPECT_NE(std::dynamic_pointer_cast<FlyMultipleItemLogic>(panel->m_flyItemLogic), nullptr);
    EXPECT_EQ(panel->m_coinsValue->text(), "50");
}

TEST_F(CoinsPanelTest, WithoutAnAwaiterTheCounterJumps) {
    CoinsPanel* panel = Show();
    user.SetCoinsCount(75.5);
    EXPECT_EQ(panel->ShowedCoins(), 75.5);
    EXPECT_EQ(panel->m_coinsValue->text(), "76");  // whole coins: rounded
    EXPECT_EQ(FlyingTimelines(), 0u);
}

TEST_F(CoinsPanelTest, AnnouncedCoinsFlyInAndTheCounterEndsAtTheNewAmount) {
    CoinsPanel* panel = Show();
    FakeEffect effect;
    panel->m_increaseFxParticleSystem = &effect;
    // A third of 100 has no exact double, so the shares of ten coins may not add up to it; the
    // counter must still end at the user's own amount. 50 + 33.33 shows as 83.
    Pay(100.0 / 3.0);
    EXPECT_EQ(panel->ShowedCoins(), 50.0);  // nothing has landed yet
    EXPECT_EQ(FlyingTimelines(), 10u);
    EXPECT_EQ(panel->PendingAwaiter(), std::nullopt);

    // After 1.6 s some coins have landed and others are in the air; a second later all are down
    // and the single callback has come.
    engine.RunSeconds(1.6);
    EXPECT_GT(panel->ShowedCoins(), 50.0);
    EXPECT_LT(panel->ShowedCoins(), user.CoinsCount());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(effect.plays, 1);  // still playing: not started again for the next coin

    engine.RunSeconds(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), user.CoinsCount());
    EXPECT_EQ(panel->m_coinsValue->text(), "83");
    EXPECT_EQ(panel->m_coinPool->IdleCount(), panel->m_coinPool->CreatedCount());
}

TEST_F(CoinsPanelTest, APaymentThatDoesNotRaiseTheCounterCallsBackAtOnce) {
    struct Case {
        double announced;
        double change;
    };
    // Nothing announced; a loss announced; a gain announced but the amount goes down.
    for (const Case c : {Case{0, 0}, Case{-20, -20}, Case{30, -10}}) {
        // The panel stays open between the cases and the amount carries over: 50 after the first,
        // then 30, then 20.
        SCOPED_TRACE(testing::Message() << c.announced << " " << c.change);
        CoinsPanel* panel = Show();
        callbacks = 0;
        Bus().Fire(CoinsAwaiter(c.announced, &payer->transform(), [this] { ++callbacks; }));
        user.SetCoinsCount(user.CoinsCount() + c.change);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(panel->ShowedCoins(), user.CoinsCount());
        EXPECT_EQ(panel->PendingAwaiter(), std::nullopt);
        EXPECT_EQ(FlyingTimelines(), 0u);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Some awaiter not cleared"));
}

TEST_F(CoinsPanelTest, ASecondAwaiterFlushesTheFirstWithAWarning) {
    CoinsPanel* panel = Show();
    int first = 0;
    int second = 0;
    Bus().Fire(CoinsAwaiter(10, &payer->transform(), [&] { ++first; }));
    Bus().Fire(CoinsAwaiter(20, &payer->transform(), [&] { ++second; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. "
                             "Callback force cellade"));
    // Adds only the second payment, since the first was flushed without a flight: 50 + 20 gives
    // 70.
    user.SetCoinsCount(user.CoinsCount() + 20);
    EXPECT_EQ(FlyingTimelines(), 10u);
    engine.RunSeconds(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins(), 70.0);
}

TEST_F(CoinsPanelTest, HidingDuringAFlightStopsItWithoutTheCallback) {
    CoinsPanel* panel = Show();
    Pay(100);
    engine.RunSeconds(1.6);
    // Holding the pool keeps it alive for the check after hiding, whatever becomes of the panel.
    std::shared_ptr<TransformPool> pool = panel->m_coinPool;
    ui->HidePanel<CoinsPanel>();
    ASSERT_TRUE(engine.RunUntil([&] { return !ui->IsShow<CoinsPanel>(); }, 600));  // hiding has begun
    EXPECT_EQ(pool->IdleCount(), pool->CreatedCount());
    ASSERT_TRUE(engine.RunUntil([&] { return !ui->IsShow<CoinsPanel>() && ui->CommandsInProgress().empty(); }, 600));
    engine.RunSeconds(2);
    // An undisturbed flight is over within 2.6 s, as tested above, so after 1.6 + 2 s the callback
    // would have come had this one gone on.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(FlyingTimelines(), 0u);
    // The hidden panel no longer listens for payments.
    EXPECT_EQ(Bus().SubscriberCount<CoinsAwaiter>(), 0u);
}

TEST_F(CoinsPanelTest, TheShowDataPlacesTheContentAndAnUpdateLeavesItThere) {
    CoinsPanel* panel = Show(std::make_shared<CoinsPanelData>(engine::Vector2(0, -270)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_contentRectTransform->anchoredPosition(), engine::Vector2(0, -270));
    // Showing a panel that is already open only replaces its data: the content remains at -270
    // while Data() reports -500.
    Show(std::make_shared<CoinsPanelData>(engine::Vector2(0, -500)));
    EXPECT_EQ(panel->m_contentRectTransform->anchoredPosition(), engine::Vector2(0, -270));
    ASSERT_NE(panel->Data(), nullptr);
    EXPECT_EQ(panel->Data()->AnchorPosition, engine::Vector2(0, -500));

    // An update with null data refills Data() from where the content stands, so -500 gives way to
    // -270.
    ui->UpdatePanel<CoinsPanel>(nullptr);
    engine.RunFrames(3);
    ASSERT_NE(panel->Data(), nullptr);
    EXPECT_EQ(panel->Data()->AnchorPosition, engine::Vector2(0, -270));  // without data: where it is
}

TEST(CoinsInstaller, DeclaresTheAwaiterForOptionalSubscribers) {
    engine::LogCapture log;
    engine::DiContainer container;
    engine::SignalBusInstaller::Install(container);
    CoinsInstaller::Install(container);
    auto& bus = container.Resolve<engine::SignalBus>();
    EXPECT_TRUE(bus.IsDeclared<CoinsAwaiter>());
    // No one subscribes here, and the awaiter carries neither a start point nor a callback; firing
    // it must still raise no warning.
    bus.Fire(CoinsAwaiter(1, nullptr, {}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

}  // namespace
