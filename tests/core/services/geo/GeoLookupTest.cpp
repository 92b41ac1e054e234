// The geo lookup: the answer's fields and derived flags, retries with their time limits,
// skipping without network or address, and the China rule of the ad SDK's start.
#include "core/commands/IWaiter.h"
#include "core/services/geo/GeoData.h"
#include "core/services/geo/IpApiConfig.h"
#include "core/services/geo/IpApiInstaller.h"
#include "core/services/geo/IpApiService.h"
#include "core/services/geo/IpApiWaiter.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"
#include "tests/support/web/FaultServer.h"
#include "tests/support/web/RouteServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace varno::testing {
namespace {

// Field names match in any case but country values do not: "DE" sets the EU flag and "de" leaves
// it off. Fields absent from the answer keep their defaults, which are "none", "gdpr" and 16.
TEST(GeoData, AnswersFillTheFieldsByNameInAnyCaseAndTheFlagsFollow) {
    struct Case {
        const char* body;
        bool inEu, inCn, inCalifornia;
        const char* country;
        const char* dialog;
        int minAge;
    };
    for (const Case& c : {Case{R"({"country": "CN", "minAge": 14})", false, true, false, "CN", "gdpr", 14},
                          Case{R"({"Country": "DE"})", true, false, false, "DE", "gdpr", 16},
                          Case{R"({"COUNTRY": "US", "dialogtype": "ccpa"})", false, false, true, "US", "ccpa", 16},
                          Case{R"({"country": "de", "unknown": [1]})", false, false, false, "de", "gdpr", 16},
                          Case{R"({"isInited": false, "MINAGE": 18})", false, false, false, "none", "gdpr", 18}}) {
        SCOPED_TRACE(c.body);
        const GeoData data = GeoData::FromJson(c.body);
        EXPECT_EQ(data.InEu(), c.inEu);
        EXPECT_EQ(data.InCn(), c.inCn);
        EXPECT_EQ(data.InCalifornia(), c.inCalifornia);
        EXPECT_EQ(data.Country, c.country);
        EXPECT_EQ(data.DialogType, c.dialog);
        EXPECT_EQ(data.MinAge, c.minAge);
    }
    // Numbers too large for an int, such as 1e30 and 99999999999, must be refused like wrong types
    // and not cut down to some other age.
    for (const char* bad : {"not json", "[1]", R"({"minAge": "x"})", R"({"minAge": 1e30})", R"({"country": 5})",
                            R"({"minAge": 99999999999})"})
        EXPECT_THROW(GeoData::FromJson(bad), std::invalid_argument) << bad;
    GeoData shown;
    shown.IsInited = true;
    shown.Country = "CN";
    EXPECT_EQ(shown.ToString(),
              "[PrivacyPoliceGeoData IsInited=True InEu=False InCn=True Country=CN InCalifornia=False DialogType=gdpr MinAge=16]");
}

// Runs the lookup from installation to the waiter's completion against a local server. Frames
// advance on a simulated clock while the server answers in real time. Members are destroyed in
// reverse order, so the container goes before the server and the engine.
struct GeoLookupTest : ::testing::Test {
    GeoLookupTest() { server.Set("/", {200, R"({"country": "CN", "minAge": 14})"}); }

    // Installs the lookup for `url` and runs its waiter; true once it has completed.
    bool RunWaiter(const std::string& url, int timeout = 3, int tries = 3) {
        GeoSettings settings;
        settings.url = url;
        settings.requestTimeout = timeout;
        settings.requestTryCount = tries;
        // Installs into the fixture's one container, so no test calls this twice; the loop over
        // faults further down builds a container for each round.
        IpApiInstaller::InstallBindings(container, settings);
        container.FinishInstalling();
        auto waiters = container.ResolveAll<IWaiter>();
        EXPECT_EQ(waiters.size(), 1u);
        // The reference cast throws if the waiter is of another type, so this line checks the type
        // along with the order.
        EXPECT_EQ(dynamic_cast<IpApiWaiter&>(*waiters.at(0)).Order(), -100);
        auto command = waiters.at(0)->GetWaiter();
        command->Execute();
        // Simulated frames can pass much faster than a real answer arrives, so the limit is set
        // very high and a false result means the waiter got stuck.
        return engine.RunUntil([&] { return command->IsCompleted(); }, 10000000);
    }
    const GeoData& Geo() { return container.Resolve<IpApiService>().GeoData(); }

    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    web_test::RouteServer server;
    engine::DiContainer container;
};

TEST_F(GeoLookupTest, AnAnswerIsKeptForTheSession) {
    engine::LogCapture log;
    ASSERT_TRUE(RunWaiter(server.Url("/")));
    EXPECT_TRUE(Geo().IsInited);
    EXPECT_TRUE(Geo().InCn());
    EXPECT_EQ(Geo().MinAge, 14);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Received: {\"country\": \"CN\", \"minAge\": 14}"));
    // A single hit shows that a good first answer ends the attempts.
    EXPECT_EQ(server.Hits("/"), 1);
}

TEST_F(GeoLookupTest, FailedAttemptsAreRetriedUntilMoreThanTheTryCountThenTheDefaultsStand) {
    server.Set("/error", {500, "{}"});
    ASSERT_TRUE(RunWaiter(server.Url("/error"), 3, 3));
    // The try count is the number of repeats after the first request: 3 allows 1 + 3 = 4 hits. The
    // waiter still completes, so a failing server does not hold up start-up.
    EXPECT_EQ(server.Hits("/error"), 4);
    EXPECT_FALSE(Geo().IsInited);
    EXPECT_EQ(Geo().Country, "none");
}

TEST_F(GeoLookupTest, AnAnswerThatIsNoGeoObjectCountsAsAFailedAttempt) {
    server.Set("/garbage", {200, "<html>"});
    // Status 200 is not enough, as the body must also parse. With a try count of 1 that makes 1 +
    // 1 = 2 hits.
    ASSERT_TRUE(RunWaiter(server.Url("/garbage"), 3, 1));
    EXPECT_EQ(server.Hits("/garbage"), 2);
    EXPECT_FALSE(Geo().IsInited);
}

TEST_F(GeoLookupTest, AnEndpointThatNeverAnswersCostsAtMostTheAttemptsTimeLimits) {
    server.Set("/hang", {200, "{}", std::chrono::milliseconds(20000)});
    // Measured on the real clock, because the request limits run in real time and the simulated
    // frames say nothing about them.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunWaiter(server.Url("/hang"), 1, 1));
    const auto took = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(server.Hits("/hang"), 2);
    // Two attempts of 1 s make 2 s; the bound sits slightly lower to allow for timer tolerance. It
    // proves that both attempts waited, while the upper bound shows that nobody sat out the 20 s
    // answer.
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::milliseconds(5000)) << "two requests of 1 s each";
    EXPECT_FALSE(Geo().IsInited);
}

// Servers that misbehave: each attempt keeps its time limit and reads a bounded answer, the
// lookup ends with the defaults, and start-up goes on.
TEST_F(GeoLookupTest, MisbehavingServersCostAtMostTheTimeLimitsAndLeaveTheDefaults) {
    using fault_test::Fault;
    for (Fault fault : fault_test::kAllFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        fault_test::FaultServer faulty(fault);
        // A new container for each fault, so no bindings or results carry over from the round
        // before.
        engine::DiContainer fresh;
        GeoSettings settings;
        settings.url = faulty.Url();
        settings.requestTimeout = 1;
        settings.requestTryCount = 1;
        IpApiInstaller::InstallBindings(fresh, settings);
        fresh.FinishInstalling();
        auto command = fresh.ResolveAll<IWaiter>().at(0)->GetWaiter();
        const auto before = std::chrono::steady_clock::now();
        command->Execute();
        ASSERT_TRUE(engine.RunUntil([&] { return command->IsCompleted(); }, 10000000));
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5000)) << "two attempts of 1 s";
        EXPECT_FALSE(fresh.Resolve<IpApiService>().GeoData().IsInited);
        if (fault == Fault::Huge) {
            // The bound is 16 x 1,048,576 = 16,777,216 bytes. Counting at the sending side shows
            // that the client stopped taking data instead of reading it all and dropping it
            // afterwards.
            EXPECT_LT(faulty.BytesSent(), 16ll << 20) << "the answer is read bounded";
        }
    }
}

TEST_F(GeoLookupTest, NoNetworkOrNoAddressSkipsTheLookup) {
    // Set before the waiter runs, because the lookup has to find the network missing when it
    // starts.
    engine.Get<engine::WebClient>().SetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunWaiter(server.Url("/")));
    // The default route would have answered, so zero hits proves that no request was sent; the
    // waiter completes all the same.
    EXPECT_EQ(server.Hits("/"), 0);
    EXPECT_FALSE(Geo().IsInited);
}

TEST_F(GeoLookupTest, NoAddressSkipsTheLookup) {
    ASSERT_TRUE(RunWaiter(""));
    EXPECT_FALSE(Geo().IsInited);
}

TEST_F(GeoLookupTest, AServiceGoneBeforeTheAnswerCallsNobody) {
    server.Set("/late", {200, R"({"country": "CN"})", std::chrono::milliseconds(300)});
    // The configuration and the flag live outside the inner block, so both outlast the service and
    // a late callback could still be noticed.
    IpApiConfig config;
    config.m_url = server.Url("/late");
    bool answered = false;
    {
        IpApiService service(config);
        service.GeoDataRequest([&](const GeoData&) { answered = true; });
        // Gives the request a chance to get under way before the service is destroyed with its
        // answer outstanding.
        engine.RunFrames(2);
    }
    // A real wait of 500 ms outlasts the server's 300 ms delay, so the answer is due before the
    // last frames run. Those frames are where a callback that had not been dropped would fire.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine.RunFrames(5);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace varno::testing
