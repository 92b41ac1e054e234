/*
 * Follows panels through the UIManager. Shows, hides and updates are commands that the engine's
 * ticks carry to completion, so a test starts one, ticks until it completes or an event comes, and
 * then looks at the manager's entries, its layers and the scene objects. A second fixture adds a
 * container and a signal bus to check signals, subscription stages and injection. The rest covers
 * the GUID table, the start panels and typed panel data.
 */
#include "UiTestFixture.h"

#include "core/ui/HidePanelCommand.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/UIPanels.h"
#include "core/ui/PanelSignals.h"
#include "core/ui/UiPanel.h"
#include "engine/di/DiContainer.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/ObjectLifetime.h"
#include "tests/support/alloc/AllocationCounter.h"

#include <string>
#include <vector>

namespace varno::testing {
namespace {

using State = UIPanel::PanelState;

TEST_F(UiFixture, PanelWithoutAnimatorsIsShownInTheCallAndEnteredWhenTheCommandCompletes) {
    int shownEvents = 0;
    bool actionCalled = false;
    // Subscribed before the show, so the event cannot be missed. By completion the panel is
    // entered under its GUID, the action has run and the command has left the list of those in
    // progress.
    ui->EventPanelShow.Subscribe([&](UIPanel*) { ++shownEvents; });
    auto command = ui->ShowPanel<PlainPanel>(nullptr, nullptr, [&] { actionCalled = true; });
    TickUntil([&] { return command->IsCompleted(); });
    PlainPanel* panel = ui->TryGetPanel<PlainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->State(), State::Show);
    EXPECT_EQ(panel->PanelId(), kPlainGuid);
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::Show);
    EXPECT_TRUE(ui->IsShow<PlainPanel>());
    EXPECT_TRUE(actionCalled);
    EXPECT_EQ(shownEvents, 1);
    EXPECT_TRUE(ui->CommandsInProgress().empty());
}

TEST_F(UiFixture, BaseShowPanelReachesShowWithinTheCall) {
    auto* object = engine::GameObject::Create("Bare");
    auto& panel = object->AddComponent<PlainPanel>();
    // The panel is driven without the manager and without a tick: having no animators, it reaches
    // Show and then Hide within the calls, and the hide moves its subscription stage to Inactive.
    panel.Initialize(nullptr);
    panel.ShowPanel(false);
    EXPECT_EQ(panel.State(), State::Show);
    panel.HidePanel(false);
    EXPECT_EQ(panel.State(), State::Hide);
    EXPECT_EQ(panel.CurrentSubscriptionStage(), SubscriptionStage::Inactive);
}

TEST_F(UiFixture, ShowingAShownPanelUpdatesItsDataWithoutANewInstanceOrEvent) {
    auto first = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return first->IsCompleted(); });
    UIPanel* panel = ui->TryGetPanel<PlainPanel>();
    int shownEvents = 0;
    bool actionCalled = false;
    ui->EventPanelShow.Subscribe([&](UIPanel*) { ++shownEvents; });
    auto data = std::make_shared<UIPanelData>();
    // For a shown panel the call turns into an update: the same instance gets the new data, while
    // the show event is not raised and this call's action is not run.
    auto second = ui->ShowPanel<PlainPanel>(data, nullptr, [&] { actionCalled = true; });
    EXPECT_FALSE(second->IsCompleted());
    engine.Tick();  // an update completes one frame after it is executed
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(ui->TryGetPanel<PlainPanel>(), panel);
    EXPECT_EQ(panel->BaseData(), data);
    EXPECT_EQ(shownEvents, 0);
    EXPECT_FALSE(actionCalled);
}

TEST_F(UiFixture, SecondShowDuringARunningShowReturnsTheRunningCommand) {
    auto first = ui->ShowPanel<PlainPanel>();
    // The second call gets back the running command and its data is dropped, as the null data at
    // the end shows.
    auto second = ui->ShowPanel<PlainPanel>(std::make_shared<UIPanelData>());
    EXPECT_EQ(first, second);
    TickUntil([&] { return first->IsCompleted(); });
    EXPECT_EQ(ui->TryGetPanel<PlainPanel>()->BaseData(), nullptr);
}

TEST_F(UiFixture, ShowAndHideInOneFrameCancelsTheShowAndLeavesNothing) {
    bool actionCalled = false;
    auto command = ui->ShowPanel<PlainPanel>(nullptr, nullptr, [&] { actionCalled = true; });
    // The show has not started yet, so the hide cancels it on the spot, and a canceled command
    // counts as completed although it did not run. The ten frames give a show that slipped through
    // the time to appear.
    ui->HidePanel<PlainPanel>();
    auto& show = static_cast<PanelCommand&>(*command);
    EXPECT_TRUE(show.Canceled());
    EXPECT_TRUE(show.IsCompleted());
    engine.RunFrames(10);
    EXPECT_FALSE(show.Started());
    EXPECT_EQ(ui->TryGetPanel(kPlainGuid), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<PlainPanel>(true), nullptr);
    EXPECT_FALSE(actionCalled);
    EXPECT_TRUE(ui->CommandsInProgress().empty());
}

TEST_F(UiFixture, ShowCanceledAfterItMadeThePanelDestroysIt) {
    auto command = ui->ShowPanel<AnimatedPanel>();
    // Waits for the instance, inactive ones included, but not for the command, so the hide meets a
    // show that is half done. The cancel has to destroy the panel and leave no layer of order 2
    // behind.
    TickUntil([&] { return root->GetComponentInChildren<AnimatedPanel>(true) != nullptr; });
    ui->HidePanel<AnimatedPanel>();
    engine.RunFrames(3);
    EXPECT_EQ(root->GetComponentInChildren<AnimatedPanel>(true), nullptr);
    EXPECT_EQ(ui->TryGetLayer(2), nullptr);
    EXPECT_FALSE(ui->IsShow<AnimatedPanel>());
}

TEST_F(UiFixture, TwoPanelsOfOneOrderShareALayerNamedWithTheOrderAndGoWithIt) {
    auto a = ui->ShowPanel<PlainPanel>();
    auto b = ui->ShowPanel<OtherPanel>();
    auto top = ui->ShowPanel<TopPanel>();
    // Plain and Other have order 1 and Top has order 5, so three panels make two layers. A layer
    // lasts as long as it holds a panel: hiding the first of two keeps Layer_1, hiding the second
    // removes it.
    TickUntil([&] { return a->IsCompleted() && b->IsCompleted() && top->IsCompleted(); });
    PanelLayer* layer = ui->TryGetLayer(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gameObject().name(), "Layer_1");
    EXPECT_EQ(layer->LayerOrder(), 1);
    ASSERT_EQ(layer->Panels().size(), 2u);
    EXPECT_EQ(layer->Panels()[0], ui->TryGetPanel<PlainPanel>());  // stacked in the order made
    EXPECT_EQ(ui->TryGetPanel<PlainPanel>()->Canvas(), ui->TryGetPanel<OtherPanel>()->Canvas());
    EXPECT_EQ(ui->TryGetLayer(5)->gameObject().name(), "Layer_5");
    EXPECT_EQ(ui->LayerCount(), 2u);

    int hidden = 0;
    ui->EventPanelHide.Subscribe([&](const engine::Ref<UIPanel>&) { ++hidden; });
    ui->HidePanel<PlainPanel>();
    TickUntil([&] { return hidden == 1; });
    EXPECT_NE(ui->TryGetLayer(1), nullptr);
    ui->HidePanel<OtherPanel>();
    TickUntil([&] { return hidden == 2; });
    EXPECT_EQ(ui->TryGetLayer(1), nullptr);
    // The manager has dropped the layer by the time of the hide event; its scene object is gone
    // after one more tick.
    engine.Tick();
    EXPECT_EQ(root->transform().Find("Layer_1"), nullptr);
}

TEST_F(UiFixture, HideRunsTheAnimationThenUnloadsAndIgnoresASecondHide) {
    auto show = ui->ShowPanel<AnimatedPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    auto* panel = ui->TryGetPanel<AnimatedPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_animators[0].IsShow());

    int hideActions = 0;
    ui->HidePanel<AnimatedPanel>([&] { ++hideActions; });
    // A hide is already pending for the panel, so this one and its action are ignored. The three
    // extra frames further down would let a second action show up in the count.
    ui->HidePanel<AnimatedPanel>([&] { ++hideActions; });
    EXPECT_EQ(panel->State(), State::Show);  // the hide command starts next frame
    engine.Tick();
    EXPECT_EQ(panel->State(), State::Hiding);
    // While hiding, the panel no longer counts as shown but can still be looked up by GUID, so
    // IsShow and TryGetPanel answer different questions.
    EXPECT_FALSE(ui->IsShow<AnimatedPanel>());
    EXPECT_NE(ui->TryGetPanel(kAnimatedGuid), nullptr);  // still entered until the hide completes
    TickUntil([&] { return hideActions > 0; });
    engine.RunFrames(3);
    EXPECT_EQ(hideActions, 1);
    EXPECT_EQ(ui->TryGetPanel(kAnimatedGuid), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<AnimatedPanel>(true), nullptr);
}

TEST_F(UiFixture, PanelsOfABaseAndADerivedClassShareTheirGuid) {
    auto show = ui->ShowPanel<CustomMenuPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    EXPECT_TRUE(ui->IsShow<BaseMenuPanel>());
    EXPECT_TRUE(ui->IsShow<CustomMenuPanel>());
    EXPECT_NE(ui->TryGetPanel<BaseMenuPanel>(), nullptr);
    // A look-up by an explicit GUID also checks the class: an entry of another class gives null.
    EXPECT_EQ(ui->TryGetPanel<PlainPanel>(kMenuGuid), nullptr);  // not a PlainPanel
}

TEST_F(UiFixture, ClassLookUpErrors) {
    EXPECT_THROW(ui->GuidOf<UnlistedPanel>(), std::out_of_range);
    try {
        ui->GuidOf<NamelessPanel>();
        FAIL() << "a class without a full name has no GUID";
    } catch (const std::invalid_argument& e) {
        // With position 0, rfind can match only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(std::string(e.what()).rfind("Name null for type ", 0), 0u);
    }
}

TEST_F(UiFixture, TemplateThatFailsToLoadCompletesTheShowWithFalse) {
    bool actionCalled = false;
    // A failed load still completes the command, so a caller that waits for completion does not
    // hang. The action is not run, nothing is entered, and an error names the GUID.
    auto command = ui->ShowPanel(kMissingGuid, nullptr, nullptr, [&] { actionCalled = true; });
    TickUntil([&] { return command->IsCompleted(); });
    EXPECT_FALSE(actionCalled);
    EXPECT_TRUE(ui->Panels().empty());
    EXPECT_TRUE(ui->CommandsInProgress().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fmt::format("Panel '{}' not found", kMissingGuid)));
}

TEST_F(UiFixture, LoadPanelWarmsTheTemplateAndReportsFailures) {
    std::vector<bool> results;
    ui->LoadPanel(kPlainGuid, [&](bool ok) { results.push_back(ok); });
    ui->LoadPanel(kMissingGuid, [&](bool ok) { results.push_back(ok); });
    // The callback comes for a failed load too, with false, so two results are due.
    TickUntil([&] { return results.size() == 2; });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine.Get<engine::AssetStore>().IsLoaded(kPlainGuid));

    // A warmed template is there at once: loading and showing it again must not wait for
    // a completion that has already happened.
    ui->LoadPanel(kPlainGuid, [&](bool ok) { results.push_back(ok); });
    TickUntil([&] { return results.size() == 3; });
    EXPECT_TRUE(results.back());
    auto show = ui->ShowPanel(kPlainGuid);
    TickUntil([&] { return show->IsCompleted(); });
    EXPECT_TRUE(ui->IsShow(kPlainGuid));
}

TEST_F(UiFixture, UpdatePanelReachesOnlyAShownPanel) {
    ui->UpdatePanel<PlainPanel>(std::make_shared<UIPanelData>());  // nothing shown: nothing happens
    EXPECT_TRUE(ui->CommandsInProgress().empty());
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    auto data = std::make_shared<UIPanelData>();
    ui->UpdatePanel<PlainPanel>(data);
    engine.Tick();
    EXPECT_EQ(ui->TryGetPanel<PlainPanel>()->BaseData(), data);
}

TEST_F(UiFixture, ChangePanelReplacesTheShownPanel) {
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    engine::Ref<UIPanel> changed;
    bool fired = false;
    ui->EventPanelChange.Subscribe([&](const engine::Ref<UIPanel>& p) {
        changed = p;
        fired = true;
    });
    engine::Ref<UIPanel> old = ui->TryGetPanel<PlainPanel>();
    ui->ChangePanel<PlainPanel, OtherPanel>();
    TickUntil([&] { return fired; });
    EXPECT_EQ(changed, old);  // the same panel, or none for both once it is gone
    EXPECT_EQ(ui->TryGetPanel(kPlainGuid), nullptr);
    engine.RunFrames(3);
    EXPECT_NE(root->GetComponentInChildren<OtherPanel>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<PlainPanel>(true), nullptr);
}

// The change event comes after the old panel's hide has been started: a listener must be
// able to tell that the panel is gone instead of reaching freed memory.
TEST_F(UiFixture, AChangedPanelThatIsGoneBeforeTheChangeCompletesReadsAsNone) {
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    int events = 0;
    std::vector<std::string> ids;
    ui->EventPanelChange.Subscribe([&](const engine::Ref<UIPanel>& p) {
        ++events;
        if (UIPanel* panel = p.Get()) ids.push_back(panel->PanelId());
    });
    ui->ChangePanel<PlainPanel, OtherPanel>();
    // Destroys the old panel before the change has completed. The event still comes, but its Ref
    // gives null, so no id is collected, and the entry for the GUID is gone as well.
    engine::DestroyImmediate(&ui->TryGetPanel<PlainPanel>()->gameObject());
    TickUntil([&] { return events == 1; });
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(ui->TryGetPanel(kPlainGuid), nullptr);
}

TEST_F(UiFixture, ASteadyFrameWithShownPanelsAllocatesNothing) {
    auto plain = ui->ShowPanel<PlainPanel>();
    auto top = ui->ShowPanel<TopPanel>();
    TickUntil([&] { return plain->IsCompleted() && top->IsCompleted(); });
    engine.RunFrames(3);  // settle what the shows left behind
    ASSERT_EQ(ui->Panels().size(), 2u);

    // Made after the settling frames and the size check, so that their allocations stay out of the
    // count. The stacks are printed on failure, to show where an allocation came from.
    varno::test::AllocationCounter counter;
    engine.RunFrames(10);
    EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
}

TEST_F(UiFixture, StartPanelsAreShownWhenTheManagerFirstBecomesActive) {
    auto* object = engine::GameObject::Create("Second");
    // Switched off before the manager is added, so the start panels can be set before it first
    // becomes active, which is what triggers their show. The first of the list is also entered
    // first.
    object->SetActive(false);
    auto& second = object->AddComponent<UIManager>();
    second.m_startPanels = {kPlainGuid, kTopGuid};
    object->SetActive(true);
    TickUntil([&] { return second.IsShow(kPlainGuid) && second.IsShow(kTopGuid); });
    EXPECT_EQ(second.Panels()[0].first, kPlainGuid);
}

TEST_F(UiFixture, DestroyingTheManagerUnloadsItsPanels) {
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    EXPECT_TRUE(engine.Get<engine::AssetStore>().IsLoaded(kPlainGuid));
    // Destroying the root takes the manager with it, and the panel's asset has to be released
    // although no hide was asked for.
    engine::Destroy(root);
    engine.RunFrames(2);
    EXPECT_FALSE(engine.Get<engine::AssetStore>().IsLoaded(kPlainGuid));
}

TEST(UIPanelsTableTest, FirstProviderWinsAndTheBuiltInTableOnlyWithoutProviders) {
    // The provider list and UIPanels::Panels are static and shared with other tests, so the test
    // insists on an empty list first and takes its own entries out again at the end.
    ASSERT_TRUE(UIPanelsGuidProvider::Providers().empty());
    EXPECT_EQ(UIPanelsGuidProvider::BuildTable(), DefaultUIPanels());
    UIPanels::Panels[PlainPanel::kFullName] = kPlainGuid;
    UIPanels::Register();
    UIPanelsGuidProvider::Register("Later", {{PlainPanel::kFullName, kOtherGuid}, {TopPanel::kFullName, kTopGuid}});
    // Both providers list PlainPanel; the one registered first wins, so it gets kPlainGuid and not
    // kOtherGuid. TopPanel from the second provider is merged in, and LoadingPanel has the same
    // GUID as in the built-in table.
    PanelGuidTable table = UIPanelsGuidProvider::BuildTable();
    EXPECT_EQ(table.at(PlainPanel::kFullName), kPlainGuid);
    EXPECT_EQ(table.at(TopPanel::kFullName), kTopGuid);
    EXPECT_EQ(table.at(LoadingPanel::kFullName), DefaultUIPanels().at(LoadingPanel::kFullName));
    UIPanelsGuidProvider::Unregister("Later");
    UIPanelsGuidProvider::Unregister(UIPanels::kProviderName);
    UIPanels::Panels.erase(PlainPanel::kFullName);
}

// ---- signals and subscriptions -------------------------------------------------------------

class UiSignalsFixture : public UiFixture {
protected:
    // The base SetUp runs first because ui is used at the end. The signals are declared before the
    // manager gets the bus, and with optional subscribers, since a test here may listen to just
    // one of them.
    void SetUp() override {
        UiFixture::SetUp();
        engine::SignalBusInstaller::Install(container);
        bus = &container.Resolve<engine::SignalBus>();
        bus->DeclareSignal<ShowPanelSignal>().OptionalSubscriber();
        bus->DeclareSignal<HidePanelSignal>().OptionalSubscriber();
        bus->DeclareSignal<StartHidePanelSignal>().OptionalSubscriber();
        ui->Setup(&container, bus, nullptr);
    }
    engine::DiContainer container;
    engine::SignalBus* bus = nullptr;
};

TEST_F(UiSignalsFixture, SignalsFollowShowAndHide) {
    std::vector<std::string> order;
    UIPanel* startHidePanel = nullptr;
    std::shared_ptr<HidePanelCommand> startHideCommand;
    auto t1 = bus->SubscribeScoped<ShowPanelSignal>([&](const ShowPanelSignal&) { order.push_back("show"); });
    auto t2 = bus->SubscribeScoped<HidePanelSignal>([&](const HidePanelSignal&) { order.push_back("hide"); });
    auto t3 = bus->SubscribeScoped<StartHidePanelSignal>([&](const StartHidePanelSignal& s) {
        order.push_back("start_hide");
        startHidePanel = s.Panel;
        startHideCommand = s.Command;
    });
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    UIPanel* panel = ui->TryGetPanel<PlainPanel>();
    ui->HidePanel<PlainPanel>();
    // The start signal is sent within the HidePanel call, while the hide signal has not come
    // before the command has run.
    EXPECT_EQ(order, (std::vector<std::string>{"show", "start_hide"}));
    EXPECT_EQ(startHidePanel, panel);
    ASSERT_NE(startHideCommand, nullptr);
    TickUntil([&] { return startHideCommand->IsCompleted(); });
    EXPECT_EQ(order, (std::vector<std::string>{"show", "start_hide", "hide"}));
}

TEST_F(UiSignalsFixture, SubscriptionsAreReleasedByStage) {
    auto show = ui->ShowPanel<PlainPanel>();
    TickUntil([&] { return show->IsCompleted(); });
    UIPanel* panel = ui->TryGetPanel<PlainPanel>();
    bool shownReleased = false;
    bool inactiveReleased = false;
    // A subscription is filed under the stage the panel is in when Subscribe is called. Hiding
    // releases those of Show; those of Inactive outlast a further show and hide and go with
    // DeInitialize, which sets the stage to None.
    panel->Subscribe(engine::Subscription([&] { shownReleased = true; }));  // filed under Show
    panel->HidePanel(true);
    EXPECT_TRUE(shownReleased);
    panel->Subscribe(engine::Subscription([&] { inactiveReleased = true; }));  // now under Inactive
    panel->ShowPanel(true);
    panel->HidePanel(true);
    EXPECT_FALSE(inactiveReleased);
    panel->DeInitialize();
    EXPECT_TRUE(inactiveReleased);
    EXPECT_EQ(panel->CurrentSubscriptionStage(), SubscriptionStage::None);
}

TEST_F(UiSignalsFixture, PanelsMadeThroughTheContainerGetTheBus) {
    int shown = 0;
    auto t = bus->SubscribeScoped<ShowPanelSignal>([&](const ShowPanelSignal& s) {
        // Checked inside the handler, so the bus has to be on the panel by the time the show
        // signal goes out; the count proves that the handler ran.
        EXPECT_EQ(s.Panel->SignalBus(), bus);
        ++shown;
    });
    auto showCommand = ui->ShowPanel<TopPanel>();
    TickUntil([&] { return showCommand->IsCompleted(); });
    EXPECT_EQ(shown, 1);
}

TEST_F(UiSignalsFixture, ManagerFromItsTemplateIsInjectedAndShowsItsStartPanels) {
    engine::ObjectTemplate managerTemplate = UIManager::DefaultTemplate();
    // The start panels are set on the template, so instantiating it through the container is
    // enough to show TopPanel, without a call to Setup in the test. The one signal comes from this
    // manager, as the fixture's ui shows nothing here.
    managerTemplate.values["m_startPanels"] = {kTopGuid};
    int shown = 0;
    auto t = bus->SubscribeScoped<ShowPanelSignal>([&](const ShowPanelSignal&) { ++shown; });
    engine::GameObject* made = engine::InstantiateTemplate(container, managerTemplate);
    auto* manager = made->GetComponent<UIManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->SignalBus(), bus);
    TickUntil([&] { return manager->IsShow<TopPanel>(); });
    EXPECT_EQ(shown, 1);
    EXPECT_NE(made->transform().Find("Layers/Layer_5"), nullptr);
}

// ---- typed data ------------------------------------------------------------------------------

struct NumberData : UIPanelData {
    int value = 0;
};
struct NumberPanel : UiPanel<NumberData> {};

TEST_F(UiFixture, TypedPanelConvertsItsData) {
    auto* object = engine::GameObject::Create("Typed");
    auto& panel = object->AddComponent<NumberPanel>();
    auto data = std::make_shared<NumberData>();
    panel.Initialize(data);
    EXPECT_EQ(panel.Data(), data);
    // Null is accepted and clears the data, while data of the base type is refused with
    // std::bad_cast. After DeInitialize the typed and the untyped getter both give null.
    panel.UpdatePanel(nullptr);
    EXPECT_EQ(panel.Data(), nullptr);
    EXPECT_THROW(panel.UpdatePanel(std::make_shared<UIPanelData>()), std::bad_cast);
    panel.DeInitialize();
    EXPECT_EQ(panel.Data(), nullptr);
    EXPECT_EQ(panel.BaseData(), nullptr);
}

}  // namespace
}  // namespace varno::testing
