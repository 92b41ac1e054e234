#include "core/utils/NetworkExtension.h"
#include "engine/routine/Routines.h"
#include "engine/time/Engine.h"

#include "../../engine/web/LocalServer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace varno;
using namespace varno::engine;

namespace {

Routine AwaitCheck(std::shared_ptr<NetworkExtension::Check> check, std::optional<bool>& out) {
    co_await check;
    out = check->Result();
}

bool RunUntilDone(Engine& engine, const std::function<bool()>& done) { return engine.RunUntil(done, 100000); }

}  // namespace

TEST(NetworkExtension, CallbackReportsWhetherTheRequestSucceeded) {
    web_test::LocalServer server;
    Engine engine;
    std::optional<bool> ok, missing;
    NetworkExtension::CheckInternetConnection([&](bool v) { ok = v; }, server.Url("/hello"));
    NetworkExtension::CheckInternetConnection([&](bool v) { missing = v; }, server.Url("/missing"));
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
