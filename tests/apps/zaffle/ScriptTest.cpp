/*
 * Tests the play scripts and the bot against a fake game. ParseScript turns text into commands or
 * throws an error that names the line; ScriptRunner then carries them out through PlayHooks, one
 * Tick per frame. FakeHooks logs each input with the frame it came in, and its clock is derived
 * from the frame number, so the tests can state exactly when something must happen. A test changes
 * the fake's panel, buttons or digest between ticks to play the game's part.
 */
#include "apps/zaffle/play/Bot.h"
#include "apps/zaffle/play/Replay.h"
#include "apps/zaffle/play/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace zaffle::play {
namespace {

// A game that answers from fields the test sets, on a clock the test advances.
class FakeHooks final : public PlayHooks {
public:
    // Scripts press in two ways: this form has no position, while PressAt below logs the point as
    // well.
    void Press() override { down = true, log.push_back("press@" + std::to_string(frame)); }
    void Release() override { down = false, log.push_back("release@" + std::to_string(frame)); }
    bool FingerDown() const override { return down; }
    void MoveFinger(float dx, float dy) override {
        log.push_back(fmt::format("move {:.0f},{:.0f}@{}", dx, dy, frame));
    }
    // A button nobody put in the map is NotFound, so a test models a missing button by leaving it
    // out.
    ButtonState Button(std::string_view path) const override {
        auto it = buttons.find(std::string(path));
        return it == buttons.end() ? ButtonState::NotFound : it->second;
    }
    // Refuses unless the button is Ready and logs only a click that went through, so an empty log
    // proves that nothing was clicked.
    bool Click(std::string_view path) override {
        if (Button(path) != ButtonState::Ready) return false;
        log.push_back("click " + std::string(path) + "@" + std::to_string(frame));
        return true;
    }
    bool PanelShown(std::string_view c) const override { return c == panel; }
    bool InState(std::string_view c) const override { return c == state; }
    const ITrackProbe* Track() const override { return nullptr; }
    // Ten frames to the second: 0.3 s is 3 frames. It is computed from the frame number, not
    // summed, so no rounding builds up.
    double Time() const override { return frame / 10.0; }
    long long Frame() const override { return frame; }
    void PressAt(float x, float y) override { down = true, Note(fmt::format("press {} {}", x, y)); }
    void ReleaseAt(float x, float y) override { down = false, Note(fmt::format("release {} {}", x, y)); }
    void MoveTo(float x, float y) override { Note(fmt::format("move {} {}", x, y)); }
    void SetFrameStep(double seconds) override { Note(fmt::format("step {}", seconds)); }
    void SetPaused(bool paused) override { Note(paused ? "pause" : "resume"); }
    std::uint64_t StateDigest() const override { return digest; }
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame)); }

    std::uint64_t digest = 0;
    bool down = false;
    std::string panel, state;
    std::map<std::string, ButtonState> buttons{{"MenuPanel.m_startButton", ButtonState::Ready}};
    long long frame = 0;
    std::vector<std::string> log;
};

// Ticks first and then moves the clock, so the first Tick sees the current frame. It stops early
// once the script is done or has failed, which leaves hooks.frame just after the deciding tick;
// the count given is only an upper limit.
void Advance(ScriptRunner& runner, FakeHooks& hooks, int frames) {
    for (int i = 0; i < frames && !runner.Done() && !runner.Failure(); ++i) {
        runner.Tick();
        ++hooks.frame;
    }
}

TEST(ScriptParse, CommandsCommentsAndErrors) {
    auto commands = ParseScript("# a comment\n\nwait 1.5\nframes 3 # inline\nhold 0.2\nclick A.m_b\n"
                                "wait-panel MenuPanel\nwait-state Varno.GameCore.States.MenuState 2\npress\nrelease\nquit\n");
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[1].frames, 3);
    // No limit was written after wait-panel, so the default is filled in; wait-state on the next
    // line gives its own 2 s.
    EXPECT_EQ(commands[4].seconds, kDefaultWaitLimit);
    EXPECT_EQ(commands[5].target, "Varno.GameCore.States.MenuState");
    EXPECT_DOUBLE_EQ(commands[5].seconds, 2.0);

    const std::pair<std::string, std::string> bad[] = {
        {"jump 3", "script:1: unknown command 'jump'"},
        {"\nwait", "script:2: wait: expected 1 argument(s), got 0"},
        {"wait -1", "script:1: wait: expected seconds from 0 to 86400, got '-1'"},
        {"frames x", "script:1: frames: expected a frame count from 0 to 86400000, got 'x'"},
        {"click button", "script:1: click: expected Class.m_field, got 'button'"},
        {"click A.m_b soon", "script:1: click: expected seconds from 0 to 86400, got 'soon'"},
        // Numbers a run never reaches would make a wait that never ends.
        {"frames 99999999999999999999", "script:1: frames: expected a frame count from 0 to 86400000, got '99999999999999999999'"},
        {"frames 86400001", "script:1: frames: expected a frame count from 0 to 86400000, got '86400001'"},
        {"hold 1e308", "script:1: hold: expected seconds from 0 to 86400, got '1e308'"},
        {"wait 1e400", "script:1: wait: expected seconds from 0 to 86400, got '1e400'"},
        // What a line quotes back is short and escaped, whatever the line holds.
        {std::string(1'000'000, 'x'), "script:1: unknown command '" + std::string(60, 'x') + "...'"},
        {"\x01\xff\x7f 2", "script:1: unknown command '\\x01\\xff\\x7f'"},
        {"wait-panel \x1b[2J", "script:1: wait-panel: expected a class name, got '\\x1b[2J'"},
        {"quit now", "script:1: quit: expected 0 argument(s), got 1"},
        {"screenshot", "script:1: screenshot: expected 1 argument(s), got 0"},
        {"at 5", "script:1: at: expected a frame and a command"},
        {"at -1 quit", "script:1: at: expected a frame count from 0 to 86400000, got '-1'"},
        {"press 0.5", "script:1: press: expected no point or X Y"},
        {"move 0.5 far", "script:1: move: expected a fraction of the screen, got 'far'"},
        {"step 0", "script:1: step: expected 0 < seconds <= 1, got '0'"},
        {"check xyz", "script:1: check: expected a digest, got 'xyz'"},
    };
    for (const auto& [text, message] : bad) {
        try {
            ParseScript(text);
            // Only the start of the script is printed, as one of the rows is a million characters
            // long.
            ADD_FAILURE() << text.substr(0, 80);
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(ScriptRunnerTest, WaitsHoldsAndClicksInOrder) {
    FakeHooks hooks;
    ScriptRunner runner(ParseScript("wait-panel MenuPanel\nclick MenuPanel.m_startButton\nhold 0.3\nframes 2\nquit"),
                        hooks);
    // Five ticks with no panel bring the clock to frame 5, where the script then goes on.
    Advance(runner, hooks, 5);
    EXPECT_TRUE(hooks.log.empty());  // the panel is not there yet
    hooks.panel = "MenuPanel";
    Advance(runner, hooks, 20);
    EXPECT_TRUE(runner.QuitRequested());
    EXPECT_FALSE(runner.Failure());
    ASSERT_EQ(hooks.log.size(), 3u);
    // The wait ends, the click goes through and the hold begins all in frame 5: a command that is
    // finished does not cost a frame. The hold's 3 frames then put the release at 8.
    EXPECT_EQ(hooks.log[0], "click MenuPanel.m_startButton@5");
    EXPECT_EQ(hooks.log[1], "press@5");
    EXPECT_EQ(hooks.log[2], "release@8");  // 0.3 s at 0.1 s per frame
}

TEST(ScriptRunnerTest, ADragMovesTheFingerEvenlyOverItsTimeAndReleasesAtTheEnd) {
    FakeHooks hooks;
    ScriptRunner runner(ParseScript("drag -400 100 0.4\nquit"), hooks);
    Advance(runner, hooks, 10);
    EXPECT_TRUE(runner.QuitRequested());
    // 0.4 s is 4 frames, so each frame covers a quarter of the way. The offsets are measured from
    // where the finger went down, not from the last move, and the release shares the frame of the
    // final move.
    const std::vector<std::string> expected = {"press@0",          "move -100,25@1", "move -200,50@2",
                                               "move -300,75@3",   "move -400,100@4", "release@4"};
    EXPECT_EQ(hooks.log, expected);
    // A drag needs all three numbers; one missing or one that is a word is refused while parsing,
    // before anything runs.
    EXPECT_THROW(ParseScript("drag 1 2"), ScriptError);
    EXPECT_THROW(ParseScript("drag left 0 1"), ScriptError);
}

TEST(ScriptRunnerTest, AReplayRunsEachInputInItsFrameAndStopsAtAStateThatDiffers) {
    FakeHooks hooks;
    // The first command is due in frame 2, so the clock starts ahead of it.
    hooks.frame = 1;
    hooks.digest = 0xab;
    // The content digest is worked out here, not written down, so this line matches whatever
    // content the program is built with.
    ScriptRunner runner(ParseScript("options --seed 3\ncontent " + FormatDigest(ContentDigest()) +
                                    "\nat 2 step 0.02\nat 3 press 0.25 0.75\nat 3 check ab\nat 4 move 0.5 0.5\n"
                                    "at 4 release 0.5 0.5\nat 5 pause\nat 6 check ac\nat 9 quit"),
                        hooks);
    // The check in frame 3 finds ab and passes. The one in frame 6 wants ac and stops the run, so
    // the quit due in frame 9 is never reached.
    Advance(runner, hooks, 20);
    ASSERT_TRUE(runner.Failure());
    EXPECT_TRUE(runner.ReplayMismatch());
    EXPECT_EQ(*runner.Failure(), "script:9: the replay diverged at frame 6 (state digest 00000000000000ab, "
                                 "expected 00000000000000ac)");
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"step 0.02@2", "press 0.25 0.75@3", "move 0.5 0.5@4",
                                                   "release 0.5 0.5@4", "pause@5"}));
    EXPECT_FALSE(runner.QuitRequested());
}

TEST(ScriptRunnerTest, AWaitThatTimesOutFailsWithItsLine) {
    FakeHooks hooks;
    ScriptRunner timeout(ParseScript("# wait for a state\nwait-state LevelFailState 1"), hooks);
    Advance(timeout, hooks, 50);
    ASSERT_TRUE(timeout.Failure());
    EXPECT_EQ(*timeout.Failure(), "script:2: state LevelFailState not reached within 1 s");
    // The limit of 1 s is 10 frames; a couple more are allowed, but nowhere near the 50 offered.
    EXPECT_LE(hooks.frame, 12);
}

// A click waits, as a tester would, until its button is there, shown and interactable; when
// the limit passes first, the failure names the condition that was still missing.
TEST(ScriptRunnerTest, AClickThatNeverBecomesPossibleSaysWhy) {
    for (const auto& [state, reason] : {std::pair{ButtonState::NotFound, "not found"},
                                        std::pair{ButtonState::NotShown, "not shown"},
                                        std::pair{ButtonState::NotInteractable, "not interactable"}}) {
        SCOPED_TRACE(reason);
        FakeHooks hooks;
        // The NotFound case leaves the map without the button, which is how the fake reports it.
        if (state != ButtonState::NotFound) hooks.buttons["LosePanel.m_retryButton"] = state;
        ScriptRunner runner(ParseScript("\nclick LosePanel.m_retryButton 1.5"), hooks);
        Advance(runner, hooks, 40);
        ASSERT_TRUE(runner.Failure());
        EXPECT_EQ(*runner.Failure(), std::string("script:2: button LosePanel.m_retryButton ") + reason + " within 1.5 s");
        // The click begins in frame 0 and 1.5 s is 15 frames, so the tick in frame 15 fails it and
        // Advance moves the clock on once more, to 16.
        EXPECT_EQ(hooks.frame, 16) << "the limit is game time from the frame the click began";
        EXPECT_TRUE(hooks.log.empty());
    }
}

TEST(ScriptRunnerTest, AClickWaitsForItsButtonAndTheScriptGoesOnInThatFrame) {
    FakeHooks hooks;
    hooks.buttons["MenuPanel.m_startButton"] = ButtonState::NotShown;
    ScriptRunner runner(ParseScript("click MenuPanel.m_startButton\npress"), hooks);
    // Frames 0 to 9 pass with the button hidden and 10 to 39 with it locked. That is 4 s in all,
    // still inside the limit even though the reason for waiting changed.
    Advance(runner, hooks, 10);
    hooks.buttons["MenuPanel.m_startButton"] = ButtonState::NotInteractable;  // the curtain still opening
    Advance(runner, hooks, 30);
    EXPECT_TRUE(hooks.log.empty());
    EXPECT_FALSE(runner.Failure()) << "the default limit is 5 s: 50 frames here";
    hooks.buttons["MenuPanel.m_startButton"] = ButtonState::Ready;
    Advance(runner, hooks, 5);
    EXPECT_TRUE(runner.Done());
    EXPECT_FALSE(runner.Failure());
    // The button is ready from frame 40, and the press that follows the click falls in the same
    // frame.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"click MenuPanel.m_startButton@40", "press@40"}));
}

// Each screenshot is handed out once, in the frame its command ran; a second one in a row waits
// for the next frame instead of replacing the first, and a quit right after still lets the
// frame's picture be taken.
TEST(ScriptRunnerTest, ScreenshotsAreHandedOutOncePerFrame) {
    FakeHooks hooks;
    ScriptRunner runner(ParseScript("frames 1\nscreenshot /tmp/a.png\nscreenshot /tmp/b.png\nquit"), hooks);
    std::vector<std::pair<long long, std::string>> taken;
    // Bounded, so a runner that never asks to quit fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 5 && !runner.QuitRequested(); ++i) {
        runner.Tick();
        // Asked for after each tick, also the one that requests the quit, because the loop looks
        // at QuitRequested only afterwards.
        if (auto shot = runner.TakeScreenshotRequest()) taken.emplace_back(hooks.frame, *shot);
        // Taking the request clears it, so a second call in the same frame gets nothing.
        EXPECT_FALSE(runner.TakeScreenshotRequest());
        ++hooks.frame;
    }
    EXPECT_TRUE(runner.QuitRequested());
    // Frame 0 goes to "frames 1". The two screenshots then need a frame each, although they stand
    // next to each other in the script.
    const std::vector<std::pair<long long, std::string>> expected{{1, "/tmp/a.png"}, {2, "/tmp/b.png"}};
    EXPECT_EQ(taken, expected);
}

// The picture is of the frame the script is at: what the script does next happens after it
// has been taken, in the next frame.
TEST(ScriptRunnerTest, AScreenshotIsTakenBeforeTheCommandsAfterIt) {
    FakeHooks hooks;
    ScriptRunner runner(ParseScript("screenshot /tmp/menu.png\nclick MenuPanel.m_startButton\nquit"), hooks);
    std::vector<std::string> events;
    for (int i = 0; i < 4 && !runner.QuitRequested(); ++i) {
        runner.Tick();
        // The inputs of a tick are listed before its picture. A click made in the same tick as the
        // screenshot would therefore come first and fail the comparison.
        for (const auto& line : hooks.log) events.push_back(line);
        // Emptied after copying, so each input is listed only for the frame it happened in.
        hooks.log.clear();
        if (auto shot = runner.TakeScreenshotRequest()) events.push_back(*shot + "@" + std::to_string(hooks.frame));
        ++hooks.frame;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"/tmp/menu.png@0", "click MenuPanel.m_startButton@1"}));
}

// The bot leaves every screen it meets, whichever offer it was told to take: a lost level's
// result screen has no offer to accept and only a way on.
TEST(BotScreens, ABotThatAcceptsOffersLeavesAResultScreenWithoutOne) {
    for (OfferChoice choice : {OfferChoice::Accept, OfferChoice::Decline}) {
        FakeHooks hooks;
        // Replaces the whole map, the default start button included, so this is the only button
        // the bot can find.
        hooks.buttons = {{"ResultPanel.m_NoThanksButton", ButtonState::Ready}};
        Bot bot(BotKind::Random, choice, FailChoice::Skip, hooks, GameButtons(), 1);
        // The loop moves the fake's clock itself, since a bot has no end to stop at as a script
        // has.
        for (; hooks.frame < 20; ++hooks.frame) bot.Tick();
        // The entry includes its frame, so this asks for one click in the very first frame: the
        // bot must not wait for an offer that never comes, under either choice.
        EXPECT_EQ(std::count(hooks.log.begin(), hooks.log.end(), "click ResultPanel.m_NoThanksButton@0"), 1)
            << ::testing::PrintToString(hooks.log);
    }
}

}  // namespace
}  // namespace zaffle::play
