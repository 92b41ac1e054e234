/*
 * Drives finger input through whole engine frames and checks the events raised and the state left
 * behind. A test queues presses, moves and releases, directly or from a polled source, and then
 * ticks the engine, whose Input phase applies them in order. The fixture's two handlers write the
 * events into a shared list, which grows through a test unless it is cleared. The later tests
 * cover actions queued in the middle of a frame, sources that leave or outlive their engine, and
 * exceptions thrown by sources and handlers.
 */
#include "engine/debug/Log.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace input_test {
namespace {

using namespace varno::engine;

// Writes every event down as "down x,y" or "up x,y", with the phase it was raised in.
class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine's own facility, so it has to be declared after the engine.
    Input& input = engine.Get<Input>();
    std::vector<std::string> events;
    std::vector<FramePhase> phases;

    void SetUp() override {
        input.FingerDown.Subscribe([this](Vector2 p) { Note("down", p); });
        input.FingerUp.Subscribe([this](Vector2 p) { Note("up", p); });
    }
    void Note(const char* what, Vector2 p) {
        // The casts drop fractions, so tests use whole coordinates.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y)));
        // Read while the event is being raised, so it shows the phase the handler really ran in.
        phases.push_back(engine.Loop().CurrentPhase());
    }
};

using Lines = std::vector<std::string>;

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEventsAndEndUp) {
    input.PressFinger({10, 20});
    input.ReleaseFinger({12, 22});
    EXPECT_TRUE(events.empty());  // queued until the Input phase
    EXPECT_EQ(input.PendingCount(), 2);
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 10,20", "up 12,22"}));
    // The two kinds of state differ here: the finger ends up, yet both this-frame flags are set
    // because both changes happened in this frame.
    EXPECT_FALSE(input.IsFingerDown());
    EXPECT_TRUE(input.FingerDownThisFrame());
    EXPECT_TRUE(input.FingerUpThisFrame());
    EXPECT_EQ(input.Position(), Vector2(12, 22));
    // A tick with nothing queued is enough to clear the flags.
    engine.Tick();
    EXPECT_FALSE(input.FingerDownThisFrame());
    EXPECT_FALSE(input.FingerUpThisFrame());
}

TEST_F(InputTest, EventsAreRaisedInTheInputPhaseBeforeTheFrameGoesOn) {
    // Empty until the hook runs, so a hook that never ran is not mistaken for one that read false.
    std::optional<bool> downSeenInUpdate;
    auto hook = engine.Loop().AddScopedHook(FramePhase::Update, "reader",
                                            [&] { downSeenInUpdate = input.FingerDownThisFrame(); });
    input.PressFinger({1, 1});
    engine.Tick();
    EXPECT_EQ(phases, (std::vector<FramePhase>{FramePhase::Input}));
    EXPECT_EQ(downSeenInUpdate, true);
}

// One frame's queued actions and the state they leave.
struct FrameCase {
    std::vector<std::function<void(Input&)>> actions;
    // The flags tell whether a press or release took effect in the frame, and down tells how the
    // frame ended, so all three can be true at once.
    bool down, downThisFrame, upThisFrame;
    Lines events;
};

TEST_F(InputTest, StateFollowsEachFramesActions) {
    auto press = [](float x) { return [x](Input& in) { in.PressFinger({x, 0}); }; };
    auto release = [](float x) { return [x](Input& in) { in.ReleaseFinger({x, 0}); }; };
    auto move = [](float x) { return [x](Input& in) { in.MoveFinger({x, 0}); }; };
    // The rows share one input and build on each other, so their order matters. The row with
    // release(4) and press(5) begins with the finger held by the rows before it: it goes up at 4,
    // down again at 5, and ends held.
    const std::vector<FrameCase> frames{
        {{}, false, false, false, {}},
        {{press(1)}, true, true, false, {"down 1,0"}},
        {{move(2)}, true, false, false, {}},  // held
        {{press(3)}, true, false, false, {}},  // already down: only a move
        {{release(4), press(5)}, true, true, true, {"up 4,0", "down 5,0"}},
        {{release(6)}, false, false, true, {"up 6,0"}},
        {{release(7), move(8)}, false, false, false, {}},  // already up
        {{press(9), release(10), press(11)}, true, true, true, {"down 9,0", "up 10,0", "down 11,0"}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const FrameCase& frame = frames[i];
        // The recorder only appends, so the previous row's events have to go first.
        events.clear();
        for (const auto& action : frame.actions) action(input);
        engine.Tick();
        EXPECT_EQ(input.IsFingerDown(), frame.down);
        EXPECT_EQ(input.FingerDownThisFrame(), frame.downThisFrame);
        EXPECT_EQ(input.FingerUpThisFrame(), frame.upThisFrame);
        EXPECT_EQ(events, frame.events);
    }
    EXPECT_EQ(input.Position(), Vector2(11, 0));  // the last action's position
}

TEST_F(InputTest, ActionsQueuedDuringTheFrameApplyAtTheNextInputPhase) {
    // Queues a release while the press is still being raised. It must wait for the next frame and
    // not join the batch being applied.
    input.FingerDown.Subscribe([this](Vector2 p) { input.ReleaseFinger(p); });
    auto hook = engine.Loop().AddScopedHook(FramePhase::Update, "script", [this] {
        // True in the first tick only. Its Input phase has already passed by Update, so the press
        // shows up in the second tick and the release queued by the handler in the third.
        if (engine.Time().frameCount == 1) input.PressFinger({5, 5});
    });
    engine.Tick();
    EXPECT_TRUE(events.empty());
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 5,5"}));
    EXPECT_TRUE(input.IsFingerDown());
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 5,5", "up 5,5"}));
    EXPECT_EQ(input.PendingCount(), 0);
}

TEST_F(InputTest, TapIsAPressAndAReleaseInTheSameFrame) {
    input.Tap({3, 4});
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 3,4", "up 3,4"}));
}

class ScriptedSource final : public IInputSource {
public:
    std::function<void(Input&)> next;
    int polls = 0;
    void PollInput(Input& input) override {
        ++polls;
        // The step is taken out before it runs, so it runs once even if it throws, and it may set
        // a new next for the following poll.
        if (auto step = std::exchange(next, nullptr)) step(input);
    }
};

TEST_F(InputTest, SourcesArePolledEachFrameAndApplyInThatFrame) {
    ScriptedSource bot;
    Subscription handle = input.AddSource(bot);
    engine.Tick();
    EXPECT_EQ(bot.polls, 1);
    bot.next = [](Input& in) { in.PressFinger({7, 8}); };
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 7,8"}));
    EXPECT_TRUE(input.FingerDownThisFrame());
    // Polling ends with the handle: the count stays at 2 through the tick below.
    handle.Dispose();
    engine.Tick();
    EXPECT_EQ(bot.polls, 2);
}

TEST_F(InputTest, ASourceMayLeaveWhilePolledAndItsHandleMayOutliveTheInput) {
    ScriptedSource first, second;
    Subscription firstHandle = input.AddSource(first);
    Subscription secondHandle = input.AddSource(second);
    // The first source removes itself from inside its own poll. It is polled once in the three
    // frames, while the second, next in line, must not be skipped in any of them.
    first.next = [&](Input&) { firstHandle.Dispose(); };
    engine.RunFrames(3);
    EXPECT_EQ(first.polls, 1);
    EXPECT_EQ(second.polls, 3);

    auto other = std::make_unique<Engine>();
    ScriptedSource lasting;
    Subscription lastingHandle = other->Get<Input>().AddSource(lasting);
    // Destroys the engine and its input while the handle is still held.
    other.reset();
    lastingHandle.Dispose();  // the facility is gone: nothing to do, nothing to crash
}

TEST_F(InputTest, AThrowingHandlerOrSourceCostsNoOtherInput) {
    LogCapture log;
    ScriptedSource broken;
    Subscription handle = input.AddSource(broken);
    broken.next = [](Input&) { throw std::runtime_error("source broke"); };
    // Throws on the press, next to the fixture's own recorder. The recorder must still get that
    // press as well as the release that follows it.
    input.FingerDown.Subscribe([](Vector2) { throw std::runtime_error("handler broke"); });
    input.PressFinger({1, 0});
    input.ReleaseFinger({2, 0});
    engine.Tick();
    EXPECT_EQ(events, (Lines{"down 1,0", "up 2,0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "source broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler broke"));
}

// The fixture's engine is the only one alive here, so the static accessor has to lead to its
// input.
TEST_F(InputTest, CurrentIsTheRunningEnginesInput) { EXPECT_EQ(&Input::Current(), &input); }

}  // namespace
}  // namespace input_test
