/*
 * Checks the internet test through its callback and its awaitable form, against a server on this
 * machine. The tests tick the engine until the outcomes arrive, and each outcome is an optional so
 * that "no answer yet" differs from "no connection".
 */
#include "core/utils/NetworkExtension.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"

#include "../../engine/web/LocalServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace varno;
using namespace varno::engine;

namespace {

// The shared pointer is taken by value, so the coroutine keeps the check alive while suspended.
// The result goes through a reference, so the caller's optional must outlive the routine.
Routine AwaitCheck(std::shared_ptr<NetworkExtension::Check> check, std::optional<bool>& out) {
    co_await check;
    out = check->Result();
}

// The requests run on a worker thread against a real local server: wait in real time (a
// loaded machine may take a while), not for a number of frames.
bool RunUntilDone(Engine& engine, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so an outcome delivered by the last tick before the deadline still counts.
    return done();
}

}  // namespace

TEST(NetworkExtension, CallbackReportsWhetherTheRequestSucceeded) {
    web_test::LocalServer server;
    Engine engine;
    std::optional<bool> ok, missing;
    NetworkExtension::CheckInternetConnection([&](bool v) { ok = v; }, server.Url("/hello"));
    NetworkExtension::CheckInternetConnection([&](bool v) { missing = v; }, server.Url("/missing"));
    // Tests that both optionals are filled, not what they hold: a stored false also ends the wait.
    ASSERT_TRUE(RunUntilDone(engine, [&] { return ok && missing; }));
    EXPECT_TRUE(*ok);
    EXPECT_FALSE(*missing);
}

TEST(NetworkExtension, OverlappingAsyncChecksBothGetTheFirstResult) {
    web_test::LocalServer server;
    Engine engine;
    std::optional<bool> first, second;
    auto& routines = engine.Get<Routines>();
    routines.Start(AwaitCheck(NetworkExtension::CheckInternetConnectionAsync(server.Url("/slow")), first));
    routines.Start(AwaitCheck(NetworkExtension::CheckInternetConnectionAsync(server.Url("/hello")), second));
    ASSERT_TRUE(RunUntilDone(engine, [&] { return first && second; }));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);
    server.OpenGate();
}
