/*
 * Runs the notification, confirm, dialogue and loading panels through the real UIManager, frame by
 * frame. A panel is shown with a command, the engine is ticked until the command completes, and
 * the checks then read the panel's public widgets. Buttons are pressed by name through
 * PanelButtons, and the loading tests also follow the UILoadingAwaiter from the fixture's
 * container. Times are engine times, compared within a tolerance because things happen on frame
 * boundaries.
 */
#include "FrameworkPanelsFixture.h"
#include "core/addressables/AssetsProvider.h"
#include "core/ui/FrameworkPanelGuids.h"
#include "core/ui/FrameworkPanelTemplates.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/MessageBoardPanels.h"
#include "core/ui/PanelButtons.h"
#include "core/ui/UIInstaller.h"
#include "core/ui/UILoadingAwaiter.h"
#include "core/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

// The framework's own panels from their content files, through the built-in panel table.
class MessageBoardsTest : public ui_test::FrameworkPanelsFixture {
protected:

    // The command is ticked to its end before the look-up, since the manager has entered the panel
    // by then. The result is null if the show failed.
    template <typename T>
    T* ShowAndWait(std::shared_ptr<UIPanelData> data) {
        auto command = ui->ShowPanel<T>(std::move(data));
        RunUntil([&] { return command->IsCompleted(); });
        return ui->TryGetPanel<T>();
    }
    // Tests the condition before each tick, so one that already holds costs no frame. The frame
    // limit turns a condition that is not met into a failure instead of a hang. The return type
    // has to be void, because ASSERT_TRUE returns from the function it stands in.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine.Tick();
        ASSERT_TRUE(done());
    }
    static double Now() { return engine::Time::TimeSinceStart(); }

    engine::LogCapture log;
};

TEST_F(MessageBoardsTest, FrameworkPanelsComeFromTheBuiltInTable) {
    EXPECT_EQ(ui->GuidOf<LoadingPanel>(), FrameworkPanelGuids::kLoadingPanel);
    EXPECT_EQ(ui->GuidOf<NotificationPopupPanel>(), FrameworkPanelGuids::kNotificationPopup);
    EXPECT_EQ(ui->GuidOf<ConfirmPopupPanel>(), FrameworkPanelGuids::kConfirmPopup);
    EXPECT_EQ(ui->GuidOf<DialoguePopupPanel>(), FrameworkPanelGuids::kDialoguePopup);
}

TEST_F(MessageBoardsTest, NotificationShownTwiceShowsTheSecondTextForAFullLifeTime) {
    auto* panel = ShowAndWait<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("First"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->Data()->LifeTime(), 2.0f);
    EXPECT_EQ(panel->m_message->text(), "First");
    engine.RunSeconds(1.0);
    // The first text has had 1.0 s of its 2.0 s. The panel is already shown, so this call updates
    // it in place: the pointer stays the same and one tick brings the new text.
    ui->ShowPanel<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("Second"));
    engine.Tick();
    const double secondShown = Now();
    EXPECT_EQ(ui->TryGetPanel<NotificationPopupPanel>(), panel);
    EXPECT_EQ(panel->m_message->text(), "Second");
    // The panel is still up 2.8 s after the first text, so the second one restarted the life time;
    // counted from the first it would have ended at 2.0 s.
    engine.RunSeconds(1.8);
    EXPECT_TRUE(ui->IsShow<NotificationPopupPanel>());
    bool hiddenEvent = false;
    ui->EventPanelHide.Subscribe([&](const engine::Ref<UIPanel>&) { hiddenEvent = true; });
    RunUntil([&] { return hiddenEvent; });
    EXPECT_NEAR(Now() - secondShown, 2.0 + 0.3, 0.2);  // life time, then the hide move
}

TEST_F(MessageBoardsTest, NotificationTakesItsLifeTimeFromTheConfig) {
    // The project context is shared between tests. Resetting it first drops bindings left by
    // earlier ones, and the reset at the end brings back the 2.0 s default and leaves this config
    // behind for nobody.
    engine::ProjectContext::Reset();
    auto& project = engine::ProjectContext::Instance();
    auto config = std::make_shared<CoreUIConfig>();
    config->ReadValues(engine::Json{{"NotificationLifeTimeSeconds", 3.5}});
    project.Container().Bind<CoreUIConfig>().FromInstance(config);
    EXPECT_FLOAT_EQ(NotificationPopupPanelData("x").LifeTime(), 3.5f);
    engine::ProjectContext::Reset();
    EXPECT_FLOAT_EQ(NotificationPopupPanelData("x").LifeTime(), 2.0f);
}

TEST_F(MessageBoardsTest, ConfirmButtonIsLabelledByItsTypeAndClosesThePanel) {
    struct Case {
        UiMessageBoardButtonType type;
        const char* label;
    };
    for (Case c : {Case{UiMessageBoardButtonType::Exit, "Exit"}, Case{UiMessageBoardButtonType::Ok, "Ok"},
                   Case{UiMessageBoardButtonType::None, "OK"}}) {
        int clicked = 0;
        auto data = std::make_shared<ConfirmPopupPanelData>();
        data->Message = "Leave?";
        data->Button = {c.type, [&] { ++clicked; }};
        auto* panel = ShowAndWait<ConfirmPopupPanel>(data);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_buttonName->text(), c.label);
        EXPECT_EQ(panel->m_message->text(), "Leave?");
        EXPECT_EQ(PanelButtons::List(*ui), (std::vector<std::string>{"ConfirmPopupPanel.m_button"}));
        EXPECT_TRUE(PanelButtons::Click(*ui, "ConfirmPopupPanel.m_button"));
        EXPECT_EQ(clicked, 1);
        // The button's action refers to clicked, which lives for one pass of the loop, so the
        // panel has to be gone before the pass ends. The next pass then builds a new panel rather
        // than updating this one.
        RunUntil([&] { return ui->TryGetPanel<ConfirmPopupPanel>() == nullptr; });
        engine.Tick();
    }
}

TEST_F(MessageBoardsTest, DialogueKeepsItsButtonLabelsOnUpdate) {
    bool declined = false;
    auto data = std::make_shared<DialoguePopupPanelData>();
    data->Message = "Buy?";
    data->ConfirmButton = {UiMessageBoardButtonType::Confirm, {}};
    data->DeclineButton = {UiMessageBoardButtonType::None, [&] { declined = true; }};
    auto* panel = ShowAndWait<DialoguePopupPanel>(data);
    EXPECT_EQ(panel->m_confirmButtonName->text(), "Confirm");
    EXPECT_EQ(panel->m_declineButtonName->text(), "No");  // the template's text

    auto next = std::make_shared<DialoguePopupPanelData>();
    next->Message = "Really?";
    next->ConfirmButton = {UiMessageBoardButtonType::Exit, {}};
    // The update carries a new message and an Exit button. The message changes on screen, but the
    // confirm label keeps the text from the first show.
    ui->UpdatePanel<DialoguePopupPanel>(next);
    engine.Tick();
    EXPECT_EQ(panel->m_message->text(), "Really?");
    EXPECT_EQ(panel->m_confirmButtonName->text(), "Confirm");

    // The full class name finds the button here, as the short one does for the confirm panel. The
    // click closes the panel although the decline button has no action.
    EXPECT_TRUE(PanelButtons::Click(*ui, "Varno.Modules.Core.UI.MessageBoards.DialoguePopupPanel.m_declineButton"));
    EXPECT_FALSE(declined);  // the panel's data is now the update's, whose decline has no action
    RunUntil([&] { return ui->TryGetPanel<DialoguePopupPanel>() == nullptr; });
}

TEST_F(MessageBoardsTest, ClickingAMissingButtonIsAnError) {
    EXPECT_FALSE(PanelButtons::Click(*ui, "ConfirmPopupPanel.m_button"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Button 'ConfirmPopupPanel.m_button' not found"));
}

TEST_F(MessageBoardsTest, QuickLoadingShowsNoVisualAndWaitsForNothing) {
    auto& awaiter = container.Resolve<UILoadingAwaiter>();
    int visualShown = 0;
    awaiter.LoadingVisualShow.Subscribe([&] { ++visualShown; });
    auto* panel = ShowAndWait<LoadingPanel>(nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(awaiter.CurrentLoadingPanel(), panel);
    // The visual does not come up within 0.3 s: the background is still transparent and the
    // loading object inactive, so Wait has nothing to wait for and calls back before it returns.
    engine.RunSeconds(0.3);
    EXPECT_FALSE(panel->ShowLoading());
    EXPECT_FLOAT_EQ(panel->m_bgImage->color().a, 0.0f);
    EXPECT_FALSE(panel->m_loadingTransform->gameObject().activeSelf());
    bool called = false;
    awaiter.Wait([&] { called = true; });
    EXPECT_TRUE(called);
    ui->HidePanel<LoadingPanel>();
    engine.RunFrames(5);
    EXPECT_EQ(visualShown, 0);
    EXPECT_EQ(awaiter.CurrentLoadingPanel(), nullptr);
}

TEST_F(MessageBoardsTest, WaitWhileTheVisualIsUpCallsBackWhenItHasStayedLongEnough) {
    auto& awaiter = container.Resolve<UILoadingAwaiter>();
    int visualShown = 0;
    int visualHidden = 0;
    awaiter.LoadingVisualShow.Subscribe([&] { ++visualShown; });
    awaiter.LoadingVisualHide.Subscribe([&] { ++visualHidden; });
    auto* panel = ShowAndWait<LoadingPanel>(nullptr);
    RunUntil([&] { return panel->ShowLoading(); });
    const double visualUp = Now();
    EXPECT_FALSE(panel->CanHideValue());
    EXPECT_TRUE(panel->m_loadingTransform->gameObject().activeSelf());

    engine.RunSeconds(0.2);
    std::vector<std::pair<int, double>> calls;
    awaiter.Wait([&] { calls.emplace_back(1, Now()); });
    const double firstWait = Now();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(visualShown, 1);  // raised 0.1 s into the visual
    EXPECT_NEAR(panel->m_bgImage->color().a, 1.0f, 1e-4);
    engine.RunSeconds(0.1);
    // Joins 0.3 s into the visual, 0.1 s after the first waiter. Both are called at the same
    // engine time, in the order they were added, 0.5 s after the visual came up: 0.2 s had passed
    // before the first wait, which leaves it 0.3 s.
    awaiter.Wait([&] { calls.emplace_back(2, Now()); });
    RunUntil([&] { return calls.size() == 2; });
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    EXPECT_DOUBLE_EQ(calls[0].second, calls[1].second);
    // The tolerance is one and a half frames at 60 per second, 0.025 s.
    EXPECT_NEAR(calls[0].second - firstWait, 0.3, 1.5 / 60.0);
    EXPECT_NEAR(calls[0].second - visualUp, 0.5, 1.5 / 60.0);

    ui->HidePanel<LoadingPanel>();
    RunUntil([&] { return ui->TryGetPanel<LoadingPanel>() == nullptr; });
    EXPECT_EQ(visualHidden, 1);
    bool afterHide = false;
    // With no loading panel left, the callback runs inside the call.
    awaiter.Wait([&] { afterHide = true; });
    EXPECT_TRUE(afterHide);
}

}  // namespace
}  // namespace varno::testing
