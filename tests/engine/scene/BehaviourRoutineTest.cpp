/*
 * Checks how long a coroutine routine lives when a behaviour or an object's lifetime token owns
 * it. Each test starts the endless Ticker, runs frames, then destroys, deactivates or stops
 * something and asks Routines whether the handle still runs. Counters is the shared record: it
 * tells resumed steps apart from coroutine frames that were really destroyed.
 */
#include "SceneTestSupport.h"

#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"

namespace scene_test {
namespace {

struct Counters {
    int steps = 0;
    int frames = 0;  // coroutine frames destroyed
};

// Sits as a local inside the coroutine, so its destructor runs when the coroutine frame is
// destroyed. That shows a stopped routine was freed and not merely left unresumed.
struct FrameProbe {
    Counters* counters;
    ~FrameProbe() { ++counters->frames; }
};

// Has no way out of its loop, so it ends only when its owner or a caller stops it. The counters
// must outlive the coroutine, which holds a bare pointer to them.
Routine Ticker(Counters* counters) {
    FrameProbe probe{counters};
    for (;;) {
        ++counters->steps;
        co_await NextFrame{};
    }
}

class Runner : public Behaviour {
public:
    explicit Runner(Counters* counters) : m_counters(counters) {}
    RoutineHandle Run() { return StartRoutine(Ticker(m_counters)); }

private:
    Counters* m_counters;
};

class BehaviourRoutineTest : public SceneFixture {
protected:
    Counters counters;
    // The fixture base, and with it the engine, is constructed before this member, so the lookup
    // is valid here.
    Routines& routines = engine.Get<Routines>();
};

TEST_F(BehaviourRoutineTest, RoutinesStopWhenTheirBehaviourIsDestroyed) {
    GameObject* go = GameObject::Create("go");
    auto& runner = go->AddComponent<Runner>(&counters);
    RoutineHandle handle = runner.Run();
    engine.Tick();
    Destroy(go);
    EXPECT_TRUE(routines.IsRunning(handle));  // until the object is really gone
    engine.Tick();
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_EQ(counters.frames, 1);
    // Taken after the object is gone; two more frames must leave it unchanged.
    int steps = counters.steps;
    engine.RunFrames(2);
    EXPECT_EQ(counters.steps, steps);
}

TEST_F(BehaviourRoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheBehaviourDoesNot) {
    GameObject* go = GameObject::Create("go");
    auto& runner = go->AddComponent<Runner>(&counters);
    RoutineHandle first = runner.Run();
    runner.SetEnabled(false);
    engine.Tick();
    EXPECT_TRUE(routines.IsRunning(first));
    // One step ran at once when the routine started and one in the frame, although the behaviour
    // was already disabled by then.
    EXPECT_EQ(counters.steps, 2);
    GameObject* parent = GameObject::Create("parent");
    go->transform().SetParent(&parent->transform());
    parent->SetActive(false);  // a parent's deactivation counts too
    EXPECT_FALSE(routines.IsRunning(first));
    EXPECT_EQ(counters.frames, 1);
}

TEST_F(BehaviourRoutineTest, RoutineIsNotStartedOnAnInactiveObject) {
    LogCapture log;
    GameObject* go = GameObject::Create("sleeping");
    auto& runner = go->AddComponent<Runner>(&counters);
    go->SetActive(false);
    RoutineHandle handle = runner.Run();
    EXPECT_FALSE(handle);
    EXPECT_EQ(counters.steps, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine not started"));
    EXPECT_TRUE(log.Contains("'sleeping'"));
}

TEST_F(BehaviourRoutineTest, StopRoutineAndStopAllRoutines) {
    GameObject* go = GameObject::Create("go");
    auto& runner = go->AddComponent<Runner>(&counters);
    // Same behaviour type on another object. Its routine must survive runner's StopAllRoutines,
    // which covers one behaviour and not the whole type.
    auto& other = GameObject::Create("other")->AddComponent<Runner>(&counters);
    RoutineHandle a = runner.Run();
    RoutineHandle b = runner.Run();
    RoutineHandle c = runner.Run();
    RoutineHandle elsewhere = other.Run();
    runner.StopRoutine(a);
    EXPECT_FALSE(routines.IsRunning(a));
    EXPECT_TRUE(routines.IsRunning(b));
    runner.StopAllRoutines();
    EXPECT_FALSE(routines.IsRunning(b));
    EXPECT_FALSE(routines.IsRunning(c));
    EXPECT_TRUE(routines.IsRunning(elsewhere));
}

TEST_F(BehaviourRoutineTest, AnObjectsTokenCanOwnARoutine) {
    GameObject* go = GameObject::Create("owner");
    // Started on Routines directly, so no behaviour is tied to it and the token alone decides how
    // long it runs.
    RoutineHandle handle = routines.Start(Ticker(&counters), go->LifetimeToken());
    go->SetActive(false);  // only a behaviour's own routines stop on deactivation
    engine.Tick();
    EXPECT_TRUE(routines.IsRunning(handle));
    DestroyImmediate(go);
    // The handle is checked after a frame has run, not straight after the token expires.
    engine.Tick();
    EXPECT_FALSE(routines.IsRunning(handle));
}

TEST(BehaviourRoutineTeardown, TearingTheEngineDownDestroysObjectsAndTheirRoutines) {
    // Both are declared outside the engine's scope because OnDestroy and the probe's destructor
    // write to them while the engine is torn down.
    Journal journal;
    Counters counters;
    {
        Engine engine;
        GameObject* go = GameObject::Create("go");
        go->AddComponent<Recorder>(&journal, "r");
        go->AddComponent<Runner>(&counters).Run();
        GameObject* kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>(&journal, "kept");
        // An object kept across scene unloads must still get its OnDestroy when the engine itself
        // goes.
        DontDestroyOnLoad(kept);
        engine.RunFrames(2);
    }
    EXPECT_EQ(journal.Of("r").back(), "OnDestroy");
    EXPECT_EQ(journal.Of("kept").back(), "OnDestroy");
    EXPECT_EQ(counters.frames, 1);
}

}  // namespace
}  // namespace scene_test
