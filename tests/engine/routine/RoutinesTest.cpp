/*
 * Exercises coroutines run by the engine's Routines service. Start runs a routine at once, up to
 * the first wait that suspends; later frames resume it in the phase its wait asks for. The tests
 * hand small coroutines pointers to counters and traces, run simulated frames, and compare frame
 * stamps, step counts and handle state. A suspended coroutine frame lives until its routine is
 * stopped, loses its owner or the engine is torn down, so a counter written by a destructor in
 * that frame has to outlive the engine.
 */
#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varno::engine;

namespace {

// Counts how often the frame that holds it is destroyed.
struct FrameProbe {
    // The counter belongs to the test, because the probe itself dies with the coroutine frame and
    // could not be read afterwards.
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

struct Trace {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Gives stamps such as "next@1"; "@0" means that no frame has run yet.
std::string Stamp(Engine& e, const std::string& what) {
    return what + "@" + std::to_string(e.Time().frameCount);
}

class RoutinesTest : public ::testing::Test {
protected:
    // Declared before the engine: frames still suspended at the end write to them while the
    // engine is torn down.
    int destroyed = 0;
    int steps = 0;
    // A step of 0.25 s is exact in binary, so four steps add up to exactly one second.
    Engine engine{std::make_unique<SimulatedClock>(0.25)};
    Routines& routines = engine.Get<Routines>();
};

// Passes from a next-frame wait to an end-of-frame wait and back, leaving a stamp after each, so
// the trace shows both the frame and the phase of every resume.
Routine Steps(Engine* e, Trace* trace) {
    trace->Add(Stamp(*e, "begin"));
    co_await NextFrame{};
    trace->Add(Stamp(*e, "next"));
    co_await EndOfFrame{};
    trace->Add(Stamp(*e, "end-of-frame"));
    co_await NextFrame{};
    trace->Add(Stamp(*e, "last"));
}

TEST_F(RoutinesTest, StartRunsAtOnceThenResumesInItsPhases) {
    Trace trace;
    // The two hooks are landmarks: where their stamps fall shows between which phases a routine
    // resumes.
    engine.Loop().AddHook(FramePhase::Update, "update", [&] { trace.Add(Stamp(engine, "update")); });
    engine.Loop().AddHook(FramePhase::LateUpdate, "late", [&] { trace.Add(Stamp(engine, "late")); });
    RoutineHandle handle = routines.Start(Steps(&engine, &trace));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0"}));
    EXPECT_TRUE(routines.IsRunning(handle));
    engine.RunFrames(2);
    // A NextFrame wait ends after the Update hooks and before LateUpdate, an EndOfFrame wait after
    // LateUpdate. The NextFrame begun at the end of frame 1 ends in frame 2.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@0", "update@1", "next@1", "late@1", "end-of-frame@1",
                                                      "update@2", "last@2", "late@2"}));
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_EQ(routines.RunningCount(), 0u);
}

Routine WaitEndOfFrame(Engine* e, Trace* trace) {
    co_await EndOfFrame{};
    trace->Add(Stamp(*e, "end"));
}

TEST_F(RoutinesTest, EndOfFrameStartedAfterThatPhaseWaitsForTheNextFrame) {
    Trace trace;
    routines.Start(WaitEndOfFrame(&engine, &trace));  // between frames
    engine.Loop().AddHook(FramePhase::Update, "start in update", [&] {
        if (engine.Time().frameCount == 2) routines.Start(WaitEndOfFrame(&engine, &trace));
    });
    // By the time Render runs, the end-of-frame resumes of frame 2 are over, so this routine ends
    // in frame 3, while the one started in Update still ends in frame 2.
    engine.Loop().AddHook(FramePhase::Render, "start in render", [&] {
        if (engine.Time().frameCount == 2) routines.Start(WaitEndOfFrame(&engine, &trace));
    });
    engine.RunFrames(3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"end@1", "end@2", "end@3"}));
}

Routine WaitGameSeconds(double s, Engine* e, std::int64_t* resumedAt) {
    co_await Seconds{s};
    *resumedAt = e->Time().frameCount;
}

Routine WaitRealSeconds(double s, Engine* e, std::int64_t* resumedAt) {
    co_await RealSeconds{s};
    *resumedAt = e->Time().frameCount;
}

TEST_F(RoutinesTest, TimeWaitsFollowTheirClock) {
    // Frames are 0.25 s long; the time scale applies to game time only.
    struct Case {
        const char* name;
        bool real;
        double seconds;
        float timeScale;
        // The frame in which the wait has to end, with the first tick as frame 1.
        std::int64_t frame;
    };
    // Waits end on the first frame that reaches the time: 0.3 s is not reached at 0.25 but is at
    // 0.5, so frame 2. At half speed a frame adds 0.125 s of game time, so one second takes 8
    // frames, while real time still takes 4.
    const Case cases[] = {
        {"one second", false, 1.0, 1.0f, 4},   {"zero waits one frame", false, 0.0, 1.0f, 1},
        {"negative waits one frame", false, -1.0, 1.0f, 1}, {"between frames rounds up", false, 0.3, 1.0f, 2},
        {"half speed game time", false, 1.0, 0.5f, 8},       {"half speed real time", true, 1.0, 0.5f, 4},
        {"real zero waits one frame", true, 0.0, 1.0f, 1},
    };
    for (const Case& c : cases) {
        // A new engine for each case starts the frame count at 0 and keeps one case's time scale
        // out of the next.
        Engine local(std::make_unique<SimulatedClock>(0.25));
        local.Loop().SetTimeScale(c.timeScale);
        // Stays -1 if the wait does not end within the ten frames, which no expected value
        // matches.
        std::int64_t resumedAt = -1;
        auto& r = local.Get<Routines>();
        r.Start(c.real ? WaitRealSeconds(c.seconds, &local, &resumedAt) : WaitGameSeconds(c.seconds, &local, &resumedAt));
        local.RunFrames(10);
        EXPECT_EQ(resumedAt, c.frame) << c.name;
    }
}

// 1/60 has no exact binary form, so a plain sum of sixty steps can miss 1.0 by a rounding error.
// The wait must still end on frame 60 and not slip to 61.
TEST_F(RoutinesTest, SixtyStepsOfASixtiethMakeOneSecond) {
    Engine local;  // default 1/60 s step
    std::int64_t resumedAt = -1;
    local.Get<Routines>().Start(WaitGameSeconds(1.0, &local, &resumedAt));
    local.RunFrames(70);
    EXPECT_EQ(resumedAt, 60);
}

// Waits for the flag to rise, then to fall, and logs the frame of each. The conditions capture raw
// pointers only; one that owns shared state is written as a named wait, as in the last test.
Routine WaitUntil(bool* flag, int* checks, std::vector<int>* log, Engine* e) {
    co_await Until{[=] {
        ++*checks;
        return *flag;
    }};
    log->push_back(static_cast<int>(e->Time().frameCount));
    co_await While{[=] { return *flag; }};
    log->push_back(static_cast<int>(e->Time().frameCount));
}

TEST_F(RoutinesTest, UntilIsCheckedAtOnceThenOncePerFrameAndWhileIsItsOpposite) {
    bool flag = false;
    int checks = 0;
    std::vector<int> log;
    routines.Start(WaitUntil(&flag, &checks, &log, &engine));
    // The condition was tested once inside Start; the two frames below add one test each, which
    // makes 3.
    EXPECT_EQ(checks, 1);
    engine.RunFrames(2);
    EXPECT_EQ(checks, 3);
    flag = true;
    engine.Tick();
    EXPECT_EQ(log, (std::vector<int>{3}));
    engine.RunFrames(2);
    flag = false;
    engine.Tick();
    // In frames 4 and 5 the flag is still true and While keeps waiting; it is lowered before frame
    // 6, so the wait ends there.
    EXPECT_EQ(log, (std::vector<int>{3, 6}));

    // A condition already true does not suspend at all.
    flag = true;
    checks = 0;
    log.clear();
    routines.Start(WaitUntil(&flag, &checks, &log, &engine));
    // Until passed inside Start, so the entry carries the current frame, 6, without another tick.
    EXPECT_EQ(log, (std::vector<int>{6}));
}

// An IsDone() method is all the awaited object offers; no base class or registration is involved.
struct Operation {
    bool done = false;
    bool IsDone() const { return done; }
};

Routine AwaitOperation(Operation* op, std::shared_ptr<Operation> shared, int* stage) {
    // Waits on the caller's object and not on a copy: the test sets done after this wait has
    // begun, and the wait sees it.
    co_await *op;
    *stage = 1;
    // The parameter is a shared_ptr held in the coroutine frame, so the operation stays alive
    // while the routine is suspended on it.
    co_await shared;
    *stage = 2;
}

TEST_F(RoutinesTest, AwaitsAnythingThatTellsWhetherItIsDone) {
    Operation op;
    auto shared = std::make_shared<Operation>();
    int stage = 0;
    routines.Start(AwaitOperation(&op, shared, &stage));
    engine.RunFrames(2);
    EXPECT_EQ(stage, 0);
    op.done = true;
    engine.Tick();
    // The routine moves on to the second wait in the same tick and stops there, since that
    // operation is not done yet.
    EXPECT_EQ(stage, 1);
    shared->done = true;
    engine.Tick();
    EXPECT_EQ(stage, 2);
}

// Fails only after a suspension, so the exception arises while the scheduler resumes the routine
// and not during the caller's first call.
Routine Inner(Trace* trace, Engine* e, bool fail) {
    trace->Add(Stamp(*e, "inner begin"));
    co_await NextFrame{};
    trace->Add(Stamp(*e, "inner end"));
    if (fail) throw std::runtime_error("inner failed");
}

// Ends without suspending; co_return is what makes this function a coroutine at all.
Routine Immediate(Trace* trace) {
    trace->Add("immediate");
    co_return;
}

Routine Outer(Trace* trace, Engine* e, bool fail) {
    trace->Add(Stamp(*e, "outer begin"));
    co_await Immediate(trace);
    trace->Add(Stamp(*e, "after immediate"));
    try {
        // The nested routine's exception is rethrown at this co_await, so an ordinary try block
        // around it catches it.
        co_await Inner(trace, e, fail);
    } catch (const std::exception& ex) {
        trace->Add(std::string("caught ") + ex.what());
    }
    trace->Add(Stamp(*e, "outer end"));
}

TEST_F(RoutinesTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Trace trace;
    RoutineHandle handle = routines.Start(Outer(&trace, &engine, false));
    engine.Tick();
    // Awaiting a routine costs no frame of its own: everything up to Inner's NextFrame happens
    // inside Start, and Outer goes on in the same frame in which Inner ends.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer begin@0", "immediate", "after immediate@0",
                                                      "inner begin@0", "inner end@1", "outer end@1"}));
    EXPECT_FALSE(routines.IsRunning(handle));
}

TEST_F(RoutinesTest, ExceptionOfANestedRoutineReachesTheCaller) {
    LogCapture log;
    Trace trace;
    routines.Start(Outer(&trace, &engine, true));
    engine.Tick();
    EXPECT_EQ(trace.lines.back(), "outer end@1");
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "caught inner failed"), trace.lines.end());
    // The caller handled the exception, so nothing is left for the scheduler to log.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 0u);
}

// Counts before it waits: one step inside Start and one for each later frame. The loop has no end,
// so the probe fires only when the frame is destroyed from outside.
Routine Forever(int* destroyed, int* steps) {
    FrameProbe probe{destroyed};
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine NestedForever(int* destroyed, int* steps) {
    FrameProbe probe{destroyed};
    co_await Forever(destroyed, steps);
}

TEST_F(RoutinesTest, StoppedByHandleItsFramesAreDestroyedAndItNeverResumes) {
    RoutineHandle handle = routines.Start(NestedForever(&destroyed, &steps));
    engine.RunFrames(2);
    // One step at the start plus two frames.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(routines.Stop(handle));
    EXPECT_EQ(destroyed, 2);  // the outer frame and the nested one
    EXPECT_FALSE(routines.IsRunning(handle));
    engine.RunFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(routines.Stop(handle));
}

// Counts after the wait, unlike Forever, so starting it adds nothing and the count equals the
// frames it lived through.
Routine CountsFrames(int* steps) {
    for (;;) {
        co_await NextFrame{};
        ++*steps;
    }
}

TEST_F(RoutinesTest, AHandleOfAnEndedRoutineNeverReachesOneStartedLater) {
    RoutineHandle first = routines.Start(CountsFrames(&steps));
    ASSERT_TRUE(routines.Stop(first));
    RoutineHandle second = routines.Start(CountsFrames(&steps));  // may take the freed place
    // Even if the second routine reuses the first one's place, the handles must differ, or the
    // stale handle would stop the wrong routine.
    EXPECT_NE(first, second);
    EXPECT_FALSE(routines.Stop(first));
    EXPECT_FALSE(routines.IsRunning(first));
    EXPECT_TRUE(routines.IsRunning(second));
    engine.RunFrames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(routines.RunningCount(), 1u);
}

// While it runs, a routine starts many others (the list of routines grows and moves) and
// stops one started before it; each keeps its own place and handle.
Routine Crowds(Routines* r, std::vector<RoutineHandle>* started, RoutineHandle victim, int* steps, int* after) {
    co_await NextFrame{};
    // Each of these runs to its first wait inside Start and is not resumed in the current frame,
    // so they add nothing to the counter until the next one.
    for (int i = 0; i < 200; ++i) started->push_back(r->Start(CountsFrames(steps)));
    r->Stop(victim);
    ++*after;
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutinesTest, RoutinesStartedAndStoppedFromARunningRoutineKeepTheirPlaces) {
    int victimSteps = 0, after = 0;
    std::vector<RoutineHandle> started;
    RoutineHandle victim = routines.Start(CountsFrames(&victimSteps));
    RoutineHandle crowd = routines.Start(Crowds(&routines, &started, victim, &steps, &after));
    // Stands behind the crowd in starting order, so it shows that the pass still reaches later
    // routines after the list has grown under it. It shares the victim's counter.
    RoutineHandle last = routines.Start(CountsFrames(&victimSteps));
    engine.RunFrames(1);  // the victim and the last one step, the crowd starts 200 and stops the victim
    EXPECT_EQ(victimSteps, 2);
    EXPECT_FALSE(routines.IsRunning(victim));
    engine.RunFrames(2);
    EXPECT_EQ(after, 2);
    EXPECT_FALSE(routines.IsRunning(crowd));
    EXPECT_EQ(steps, 400);  // the 200 started ones, in each of the two later frames
    // 2 from the first frame, then one more in each of the two later frames.
    EXPECT_EQ(victimSteps, 4);  // only the last one went on
    EXPECT_TRUE(routines.IsRunning(last));
    for (RoutineHandle h : started) EXPECT_TRUE(routines.Stop(h));
    EXPECT_EQ(routines.RunningCount(), 1u);
}

Routine StopsItself(Routines* r, RoutineHandle* self, int* destroyed, int* after) {
    FrameProbe probe{destroyed};
    co_await NextFrame{};
    // The routine is running at this moment, so its frame cannot be destroyed yet; stopping takes
    // hold at the next co_await, and the second increment is never reached.
    r->Stop(*self);
    ++*after;  // runs on to the next suspension
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutinesTest, RoutineThatStopsItselfEndsAtItsNextSuspension) {
    int after = 0;
    RoutineHandle self;
    // Start returns the handle only after the body has reached its first wait. The routine
    // therefore gets a pointer to it and reads it one frame later, when it has been assigned.
    self = routines.Start(StopsItself(&routines, &self, &destroyed, &after));
    engine.RunFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines.IsRunning(self));
}

TEST_F(RoutinesTest, RoutineStopsWhenItsOwnerExpires) {
    auto owner = std::make_shared<int>(0);
    RoutineHandle handle = routines.Start(Forever(&destroyed, &steps), owner);
    engine.Tick();
    // The scheduler does not keep the owner alive: dropping this last strong reference is what
    // ends the routine.
    owner.reset();
    engine.RunFrames(2);
    // One step at the start and one in the tick; the owner is checked before a resume, so the
    // frames after the reset add none.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(routines.IsRunning(handle));

    // An owner already gone: the routine does not run at all.
    std::weak_ptr<const void> gone;
    {
        auto temporary = std::make_shared<int>(0);
        gone = temporary;
    }
    steps = 0;
    // An expired owner differs from no owner: a routine started without one runs freely, while
    // this one is dropped before its first step.
    EXPECT_FALSE(routines.IsRunning(routines.Start(Forever(&destroyed, &steps), gone)));
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutinesTest, StopAllStopsOnlyThatOwnersRoutines) {
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    RoutineHandle a1 = routines.Start(Forever(&destroyed, &steps), a);
    RoutineHandle a2 = routines.Start(Forever(&destroyed, &steps), a);
    RoutineHandle b1 = routines.Start(Forever(&destroyed, &steps), b);
    RoutineHandle unowned = routines.Start(Forever(&destroyed, &steps));
    routines.StopAll(a);
    EXPECT_FALSE(routines.IsRunning(a1));
    EXPECT_FALSE(routines.IsRunning(a2));
    EXPECT_TRUE(routines.IsRunning(b1));
    EXPECT_TRUE(routines.IsRunning(unowned));
    // The frames of a1 and a2 are gone as soon as StopAll returns, without waiting for a tick.
    EXPECT_EQ(destroyed, 2);
    routines.StopAll({});  // "no owner" is not an owner
    EXPECT_TRUE(routines.IsRunning(unowned));
}

Routine Throws(int* before) {
    ++*before;
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

TEST_F(RoutinesTest, ExceptionEndsThatRoutineOnlyAndIsLogged) {
    LogCapture log;
    int before = 0, updates = 0;
    engine.Loop().AddHook(FramePhase::LateUpdate, "late", [&] { ++updates; });
    RoutineHandle failing = routines.Start(Throws(&before));
    RoutineHandle other = routines.Start(Forever(&destroyed, &steps));
    engine.RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception in routine: routine failed"), 1);
    EXPECT_FALSE(routines.IsRunning(failing));
    EXPECT_TRUE(routines.IsRunning(other));
    EXPECT_EQ(steps, 4);
    // The late hook ran in each of the three frames, so the exception did not cut short the frame
    // in which it was thrown.
    EXPECT_EQ(updates, 3);
}

Routine ThrowsAtOnce() {
    throw std::runtime_error("failed at start");
    // Never reached, but its presence makes the function a coroutine; without it the exception
    // would leave the call itself before Start was entered.
    co_return;
}

TEST_F(RoutinesTest, ExceptionBeforeTheFirstSuspensionIsLoggedAtStart) {
    LogCapture log;
    // Start does not pass the exception on; it returns a handle whose routine has already ended.
    RoutineHandle handle = routines.Start(ThrowsAtOnce());
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "failed at start"));
}

TEST(Routines, TearingTheEngineDownDestroysSuspendedFrames) {
    int destroyed = 0, steps = 0;
    {
        Engine engine;
        engine.Get<Routines>().Start(NestedForever(&destroyed, &steps));
        // 100 s is far more than two frames can reach, so the body never gets to write through the
        // null pointer.
        engine.Get<Routines>().Start(WaitGameSeconds(100.0, &engine, nullptr));
        engine.RunFrames(2);
    }
    // Two probes, in the outer and the nested frame; the waiting routine carries none.
    EXPECT_EQ(destroyed, 2);
}

TEST(Routines, ARoutineNeverStartedNeverRuns) {
    int destroyed = 0, steps = 0;
    {
        // Calling the function only builds the suspended frame; the body begins when the routine
        // is started.
        Routine never = Forever(&destroyed, &steps);
        EXPECT_TRUE(never.IsValid());
    }
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(destroyed, 0);  // its body, and so the probe, never began
}

Routine StartsAnother(Routines* r, Trace* trace, Engine* e) {
    co_await NextFrame{};
    // Start runs the new routine to its first wait before it returns, so "begin@1" comes ahead of
    // "started@1".
    r->Start(Steps(e, trace));
    trace->Add(Stamp(*e, "started"));
}

TEST_F(RoutinesTest, RoutineStartedDuringThePassRunsAtOnceAndWaitsForTheNextFrame) {
    Trace trace;
    routines.Start(StartsAnother(&routines, &trace, &engine));
    engine.RunFrames(2);
    // The new routine is added while the frame's pass is under way, yet its NextFrame wait holds
    // until frame 2. Its "last" stamp would need a third frame.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"begin@1", "started@1", "next@2", "end-of-frame@2"}));
}

}  // namespace

// A condition that captures shared state by value, awaited as a named wait (the form the
// compiler needs for owning captures): the captured state is released exactly once.
TEST(RoutinesTemporaries, ConditionCapturingSharedStateThatHoldsAtOnce) {
    Engine engine;
    auto flag = std::make_shared<bool>(true);
    int passed = 0;
    // The lambda captures nothing and takes its state as parameters, because parameters are copied
    // into the coroutine frame while captures would stay in the closure object.
    auto routine = [](std::shared_ptr<bool> f, int& n) -> Routine {
        Until ready{[f] { return *f; }};
        co_await ready;
        While notReady{[f] { return !*f; }};
        co_await notReady;
        ++n;
    };
    engine.Get<Routines>().Start(routine(flag, passed));
    // Both conditions hold at once, so the routine has already finished inside Start; the frames
    // show that it is not resumed again.
    engine.RunFrames(2);
    EXPECT_EQ(passed, 1);
    // The parameter and the two conditions each held a copy of the pointer; a count of 1 means all
    // of them were released and only the test's own is left.
    EXPECT_EQ(flag.use_count(), 1);
}
