// The pointer router's queue: the order, pairing and coalescing of what the window saw.
#include "engine/window/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varno::engine {
namespace {

// The router is fed directly, with no window: Queue filters and stores the actions, and the
// engine's tick empties the queue into Input, whose subscribers record what arrives. The router
// reaches the engine by itself once constructed, so its lifetime decides whether a tick delivers
// anything.
TEST(PointerRouterTest, KeepsPressesAndReleasesAlternatingAndCoalescesMoves) {
    Engine engine;
    PointerRouter router(engine);
    std::vector<std::string> events;
    Input& input = engine.Get<Input>();
    input.FingerDown.Subscribe([&](Vector2 p) { events.push_back("down " + std::to_string(int(p.x))); });
    input.FingerUp.Subscribe([&](Vector2 p) { events.push_back("up " + std::to_string(int(p.x))); });

    router.Queue(PointerAction::Up, {1, 0});    // a release never pressed here: dropped
    router.Queue(PointerAction::Down, {2, 0});
    router.Queue(PointerAction::Down, {3, 0});  // a second press while down: dropped
    router.Queue(PointerAction::Move, {4, 0});
    router.Queue(PointerAction::Move, {5, 0});
    router.Queue(PointerAction::Move, {6, 0});
    // Two entries remain of the six queued so far: the press at 2 and a single move standing for
    // all three.
    EXPECT_EQ(router.PendingCount(), 2);
    router.Queue(PointerAction::Up, {7, 0});
    engine.Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"down 2", "up 7"}));
    EXPECT_EQ(router.PendingCount(), 0);
    EXPECT_FALSE(router.IsDown());
}

TEST(PointerRouterTest, StopsFeedingTheEngineOnceDestroyed) {
    Engine engine;
    int downs = 0;
    engine.Get<Input>().FingerDown.Subscribe([&](Vector2) { ++downs; });
    {
        // The inner scope destroys the router with its press still queued, before the tick. That
        // press must be lost, and the engine must not call into the dead router.
        PointerRouter router(engine);
        router.Queue(PointerAction::Down, {1, 1});
    }
    engine.Tick();
    EXPECT_EQ(downs, 0);
}

}  // namespace
}  // namespace varno::engine
