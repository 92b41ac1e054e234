/*
 * Runs the menu panel and the game panel through the real panel manager and checks how each reacts
 * to things outside it: the curtain for the menu, the track-finished signal for the game panel.
 * Both must stop listening as soon as hiding starts, not when the panel is finally removed. Show
 * and hide requests need frames to take effect, so the tests ask for a panel, run until the wanted
 * state is reached, and only then look at it.
 */
#include "PanelsFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"

namespace zaffle_panels_test {
namespace {

using MenuPanelTest = PanelsFixture;

TEST_F(MenuPanelTest, SharesTheFrameworkMenusIdentifierSoAskingForEitherFindsIt) {
    ShowMenu();
    EXPECT_EQ(ui->GuidOf<CustomMenuPanel>(), MenuGuid());
    EXPECT_TRUE(ui->IsShow(GuidOfPanel(ui->PanelGuids(), kMenuPanelFullName)));
    ASSERT_NE(Menu(), nullptr);
    EXPECT_NE(Menu()->ButtonFields().at("m_startButton"), nullptr);
}

TEST_F(MenuPanelTest, UnderTheClosedCurtainTheStartButtonWaitsUntilTheCurtainHasOpened) {
    // The curtain has to be closed before the menu is shown, since without a covering curtain the
    // button is usable at once and there is no wait to test.
    CloseCurtain();
    ShowMenu();
    engine::Button* start = Menu()->m_startButton;
    EXPECT_TRUE(Menu()->IsWaitingForCurtain());
    EXPECT_FALSE(start->interactable());
    EXPECT_FALSE(start->Click());
    EXPECT_FALSE(CoinsShown());

    zaffle::SetTransactPanelOpen(*ui, true);
    engine.RunFrames(2);
    EXPECT_FALSE(start->interactable()) << "the curtain is still moving";
    // The curtain stops counting as shown once it has finished opening, which is the moment the
    // button is released.
    ASSERT_TRUE(RunUntil([&] { return !Curtain()->IsShow(); }));
    EXPECT_TRUE(start->interactable());
    EXPECT_FALSE(Menu()->IsWaitingForCurtain());
    // The test never asks for the coins counter; it appears as a result of the menu's wait ending.
    ASSERT_TRUE(RunUntil([&] { return CoinsShown(); }));

    EXPECT_TRUE(start->Click());
    EXPECT_EQ(stateComplete->completed, 1);
    EXPECT_FALSE(start->gameObject().activeSelf()) << "one press starts one level";
    EXPECT_FALSE(start->Click());
    EXPECT_EQ(stateComplete->completed, 1);
}

TEST_F(MenuPanelTest, WithoutACoveringCurtainTheStartButtonIsUsableAtOnce) {
    // The case without a curtain must run first, because the second pass creates one and nothing
    // removes it.
    for (bool curtainOpen : {false, true}) {
        SCOPED_TRACE(curtainOpen ? "curtain shown open" : "no curtain");
        if (curtainOpen) {
            zaffle::SetTransactPanelOpen(*ui, true);
            // The panel may not exist yet, so the pointer is tested before the animator is read.
            ASSERT_TRUE(RunUntil([&] { return Curtain() && Curtain()->m_animator->GetCurrentStateName() == "Open"; }));
        }
        ShowMenu();
        EXPECT_TRUE(Menu()->m_startButton->interactable());
        EXPECT_FALSE(Menu()->IsWaitingForCurtain());
        ASSERT_TRUE(RunUntil([&] { return CoinsShown(); }));
        ui->HidePanel(MenuGuid());
        ui->HidePanel(kCoinsGuid);
        // Waits for the command list to empty as well as for both panels to go, so that the next
        // pass doesn't start among leftover hide commands.
        ASSERT_TRUE(RunUntil([&] { return Menu() == nullptr && !CoinsShown() && ui->CommandsInProgress().empty(); }));
    }
}

TEST_F(MenuPanelTest, AMenuHiddenWhileWaitingStopsListeningToTheCurtain) {
    CloseCurtain();
    ShowMenu();
    TransactPanel* curtain = Curtain();
    // Taken while the menu is waiting, so the count includes the menu's own subscription; hiding
    // must lower it by exactly one.
    const auto listeners = curtain->EventOpenAnimationFinished.ListenerCount();
    ASSERT_TRUE(Menu()->IsWaitingForCurtain());
    ui->HidePanel(MenuGuid());
    engine.RunFrames(2);
    EXPECT_EQ(curtain->EventOpenAnimationFinished.ListenerCount(), listeners - 1);
    ASSERT_TRUE(RunUntil([&] { return Menu() == nullptr; }));
    zaffle::SetTransactPanelOpen(*ui, true);
    ASSERT_TRUE(RunUntil([&] { return !curtain->IsShow(); }));
    // A menu still subscribed would have brought up the coins when the curtain finished opening.
    EXPECT_FALSE(CoinsShown());
}

using GamePanelTest = PanelsFixture;

TEST_F(GamePanelTest, AWonTrackPlaysTheConfettiALostOneDoesNot) {
    // The signal is declared before the panel is shown, because the panel subscribes while showing
    // and finds nothing to listen to otherwise.
    bus->DeclareSignalWithId<bool>(zaffle::kLevelTrackFinishedSignal).OptionalSubscriber();
    ui->ShowPanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return ui->IsShow(GameGuid()); }));
    engine::ParticleSystem* confetti = Game()->m_confettiFx;
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->IsPlaying()) << "nothing plays before the track is finished";

    bus->FireId(zaffle::kLevelTrackFinishedSignal, false);
    EXPECT_FALSE(confetti->IsPlaying());
    bus->FireId(zaffle::kLevelTrackFinishedSignal, true);
    EXPECT_TRUE(confetti->IsPlaying());
    // Playing starts within the signal call, but particles are only emitted as frames advance.
    engine.RunFrames(2);
    EXPECT_GT(confetti->ParticleCount(), 0);
}

TEST_F(GamePanelTest, HidingUnsubscribesFromTheTrackSignal) {
    // OptionalSubscriber allows firing with nobody subscribed, which the test does below once the
    // panel has let go.
    bus->DeclareSignalWithId<bool>(zaffle::kLevelTrackFinishedSignal).OptionalSubscriber();
    ui->ShowPanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return ui->IsShow(GameGuid()); }));
    EXPECT_EQ(bus->SubscriberCountId<bool>(zaffle::kLevelTrackFinishedSignal), 1u);
    GamePanel* panel = Game();
    ui->HidePanel(GameGuid());
    engine.RunFrames(2);  // the hide command starts on the next frame; the hide animation is longer
    // Proves that the checks below run while the panel still exists, so the pointer is valid and
    // the subscription ended ahead of its removal.
    ASSERT_EQ(panel->State(), UIPanel::PanelState::Hiding);
    EXPECT_FALSE(panel->IsListening());
    EXPECT_EQ(bus->SubscriberCountId<bool>(zaffle::kLevelTrackFinishedSignal), 0u);
    EXPECT_NO_THROW(bus->FireId(zaffle::kLevelTrackFinishedSignal, true));
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }));

    // Shown again, a new panel listens again.
    ui->ShowPanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return ui->IsShow(GameGuid()); }));
    // Exactly one subscriber: the earlier panel left none behind.
    EXPECT_EQ(bus->SubscriberCountId<bool>(zaffle::kLevelTrackFinishedSignal), 1u);
}

TEST_F(GamePanelTest, WithoutTheLevelsSignalThePanelStillShows) {
    ui->ShowPanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return ui->IsShow(GameGuid()); }));
    // The signal was never declared here, so the panel goes without it and leaves a log line
    // naming the signal.
    EXPECT_FALSE(Game()->IsListening());
    EXPECT_TRUE(log.Contains("level_track_finished"));
    ui->HidePanel(GameGuid());
    ASSERT_TRUE(RunUntil([&] { return Game() == nullptr; }));
}

}  // namespace
}  // namespace zaffle_panels_test
