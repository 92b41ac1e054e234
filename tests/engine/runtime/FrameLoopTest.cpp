/*
 * Steps an Engine by hand with Tick or RunFrames and checks what the frame loop, the main-thread
 * queue and the per-engine facilities did. Hooks and posted work capture the test's locals by
 * reference, and the test reads those locals once the frames have run. The last tests turn to
 * lifetime: which engine is current, and when its facilities die.
 */
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace varno::engine;

TEST(FrameLoop, PhasesRunInFixedOrderEveryFrame) {
    Engine engine;
    std::vector<std::string> seen;
    auto& loop = engine.Loop();
    loop.AddHook(FramePhase::Render, "render", [&] { seen.push_back("render"); });
    loop.AddHook(FramePhase::Update, "update", [&] { seen.push_back("update"); });
    loop.AddHook(FramePhase::LateUpdate, "late", [&] { seen.push_back("late"); });
    // The -1 puts this hook ahead of "update", which was added earlier without an order. Across
    // phases the order of adding plays no part: "render" was added first and still comes last.
    loop.AddHook(FramePhase::Update, "update-first", [&] { seen.push_back("update-first"); }, -1);
    engine.Tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"update-first", "update", "late", "render"}));
}

TEST(FrameLoop, SimulatedClockDrivesFrameTime) {
    Engine engine(std::make_unique<SimulatedClock>(0.25));
    engine.RunFrames(4);
    EXPECT_EQ(engine.Time().frameCount, 4);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(engine.Time().time, 1.0);
    EXPECT_DOUBLE_EQ(engine.Time().realtimeSinceStartup, 1.0);
    // Scale 0.5 halves the 0.25 step to 0.125, so scaled time goes from 1.0 to 1.125, while real
    // time takes the whole step and reaches 1.25.
    engine.Loop().SetTimeScale(0.5f);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 0.125f);
    EXPECT_DOUBLE_EQ(engine.Time().time, 1.125);
    EXPECT_DOUBLE_EQ(engine.Time().realtimeSinceStartup, 1.25);
}

TEST(FrameLoop, ExceptionInHookIsLoggedAndFrameGoesOn) {
    Engine engine;
    LogCapture log;
    int after = 0;
    engine.Loop().AddHook(FramePhase::Update, "thrower", [] { throw std::runtime_error("boom"); });
    engine.Loop().AddHook(FramePhase::Update, "after", [&] { ++after; });
    engine.RunFrames(2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 2);
}

TEST(FrameLoop, HookRemovedWhileRunningDoesNotRunAgain) {
    Engine engine;
    int a = 0, b = 0;
    // Declared ahead of both hooks because "a" captures it by reference; it gets its real value
    // before the first frame reads it. In frames two and three "a" removes an id that is already
    // gone, which must do no harm.
    HookId second = 0;
    engine.Loop().AddHook(FramePhase::Update, "a", [&] {
        ++a;
        engine.Loop().RemoveHook(second);
    });
    second = engine.Loop().AddHook(FramePhase::Update, "b", [&] { ++b; });
    engine.RunFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
}

TEST(MainThreadDispatcher, WorkFromOtherThreadsRunsOnTheNextFrame) {
    Engine engine;
    std::thread::id ranOn;
    std::thread worker([&] { engine.Dispatcher().Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the work is queued before the checks. The id is still the default
    // one, so posting alone ran nothing.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    engine.Tick();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

struct CountingFacility {
    explicit CountingFacility(Engine& e) : engine(e) { ++alive; }
    ~CountingFacility() { --alive; }
    Engine& engine;
    // Shared by all instances, so it must be back at 0 after the engine's scope ends.
    static inline int alive = 0;
};

TEST(Engine, FacilitiesAreMadeOnceAndDieWithTheEngine) {
    {
        Engine engine;
        auto& a = engine.Get<CountingFacility>();
        auto& b = Engine::Current().Get<CountingFacility>();
        EXPECT_EQ(&a, &b);
        EXPECT_EQ(CountingFacility::alive, 1);
    }
    EXPECT_EQ(CountingFacility::alive, 0);
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

TEST(Engine, CurrentIsTheNewestLiveEngineWhateverOrderTheyDieIn) {
    auto older = std::make_unique<Engine>();
    auto newer = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), newer.get());

    // The older one goes first: the newer one stays current.
    older.reset();
    EXPECT_EQ(&Engine::Current(), newer.get());

    auto newest = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::Current(), newest.get());
    // The newest one goes: the one made before it is current again, not a destroyed one.
    newest.reset();
    EXPECT_EQ(&Engine::Current(), newer.get());

    newer.reset();
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::Current(), std::logic_error);
}
