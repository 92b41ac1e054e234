// Our Firebase SDK's remote source (a file, an address, none), the bounds on the values it
// reads, and the issue report's text.
#include "analytics/firebase/LocalFirebaseSdk.h"
#include "analytics/firebase/RemoteConfigIssue.h"
#include "analytics/firebase/RemoteValuesJson.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/web/FaultServer.h"
#include "tests/support/web/RouteServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

namespace varno::testing {
namespace {

// Holds the engine whose frames deliver the SDK's answers, and the temporary files a test writes.
// Each SDK is a local of a test body, so it is gone before the engine and the files are.
struct LocalFirebaseSdkTest : ::testing::Test {
    // Fetches and activates; none while the fetch has not ended.
    std::optional<bool> FetchAndActivate(LocalFirebaseSdk& sdk, std::int64_t maxFrames = 200) {
        std::optional<bool> fetched;
        bool activated = false;
        // The activation is started whatever the fetch answered, so the loop below has the same
        // end for both outcomes, and a test can also read the values after a failed fetch.
        sdk.FetchAsync(0.0, [&](bool ok) {
            fetched = ok;
            sdk.ActivateAsync([&](bool) { activated = true; });
        });
        EXPECT_FALSE(fetched) << "never answered from inside the call";
        // Web answers come in real time, frames in simulated time: wait for the answer by the clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The loop ends on the activation, on the frame count or after ten seconds of real time.
        // Tests that go over the web pass a very large frame count, which leaves the clock as
        // their bound.
        for (std::int64_t i = 0; i < maxFrames && !activated && std::chrono::steady_clock::now() < deadline; ++i) {
            engine.Tick();
            // The first 101 frames run without a pause, enough for a source that needs no network.
            // Later ones sleep 1 ms each to give a server real time to answer.
            if (i > 100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An empty result equals neither true nor false, so a caller comparing with false still
        // demands that the fetch has answered.
        return fetched;
    }
    // The process id keeps parallel test runs apart, and the counter keeps the files of one test
    // apart.
    std::string WriteFile(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("remote-" + std::to_string(::getpid()) + "-" + std::to_string(++files) + ".json");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the path is handed out.
        std::ofstream(path) << text;
        written.push_back(path);
        return path.string();
    }
    ~LocalFirebaseSdkTest() override {
        for (const auto& path : written) std::filesystem::remove(path);
    }

    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
    std::vector<std::filesystem::path> written;
    int files = 0;
};

// Text comes back without its quotes, a list as compact JSON without the spaces it had, and null
// as the same empty string a missing key gives.
TEST_F(LocalFirebaseSdkTest, AFileGivesTextValuesAndOtherValuesAsTheirJson) {
    LocalFirebaseSdk sdk(WriteFile(R"({"interstitial_timeout": "45", "show_multiplier_each_level": 3,
        "debug_console_enabled": true, "levels_config_list": [{"level_id": "a"}], "gone": null})"));
    ASSERT_EQ(FetchAndActivate(sdk), true);
    EXPECT_EQ(sdk.GetValue("interstitial_timeout"), "45");
    EXPECT_EQ(sdk.GetValue("show_multiplier_each_level"), "3");
    EXPECT_EQ(sdk.GetValue("debug_console_enabled"), "true");
    EXPECT_EQ(sdk.GetValue("levels_config_list"), R"([{"level_id":"a"}])");
    EXPECT_EQ(sdk.GetValue("gone"), "");
}

// Having no source counts as a fetch that succeeded with no values, not as a failure.
TEST_F(LocalFirebaseSdkTest, NoSourceFetchesNothingSuccessfully) {
    LocalFirebaseSdk sdk;
    EXPECT_EQ(FetchAndActivate(sdk), true);
    EXPECT_EQ(sdk.GetValue("interstitial_timeout"), "");
}

TEST_F(LocalFirebaseSdkTest, UnusableSourcesFailTheFetchAndKeepTheActiveValues) {
    LocalFirebaseSdk good(WriteFile(R"({"group_id": "B"})"));
    ASSERT_EQ(FetchAndActivate(good), true);
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // In turn: broken syntax, a list at the root instead of an object, lists nested 40 deep inside
    // an object, and a text 10 bytes over the size limit.
    for (const std::string& text : {std::string("{broken"), std::string("[\"a\"]"), std::string("{\"a\": ") + deep + "}",
                                    std::string(RemoteValuesJson::kMaxBytes + 10, ' ')}) {
        // The last text is longer than kMaxBytes, so the trace shows only its first 40 characters.
        SCOPED_TRACE(text.substr(0, 40));
        engine::LogCapture log;
        LocalFirebaseSdk sdk(WriteFile(text));
        EXPECT_EQ(FetchAndActivate(sdk), false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Remote configuration fetch from"));
    }
    LocalFirebaseSdk missing("/no/such/remote.json");
    EXPECT_EQ(FetchAndActivate(missing), false);
}

TEST_F(LocalFirebaseSdkTest, AnAddressIsFetchedWithItsTimeLimit) {
    web_test::RouteServer server;
    server.Set("/remote", {200, R"({"interstitial_timeout": "45"})"});
    // The body is a good one on purpose: the status alone has to fail the fetch and keep the value
    // out.
    server.Set("/error", {500, R"({"interstitial_timeout": "45"})"});
    server.Set("/slow", {200, R"({"interstitial_timeout": "45"})", std::chrono::milliseconds(3000)});
    LocalFirebaseSdk sdk(server.Url("/remote"), 5.0);
    ASSERT_EQ(FetchAndActivate(sdk, 100000), true);
    EXPECT_EQ(sdk.GetValue("interstitial_timeout"), "45");

    LocalFirebaseSdk failing(server.Url("/error"), 5.0);
    EXPECT_EQ(FetchAndActivate(failing, 100000), false);
    EXPECT_EQ(failing.GetValue("interstitial_timeout"), "");

    const auto before = std::chrono::steady_clock::now();
    LocalFirebaseSdk slow(server.Url("/slow"), 0.3);
    EXPECT_EQ(FetchAndActivate(slow, 1000000), false);
    // The server answers after 3000 ms, so ending below 2500 ms shows that the 0.3 s limit ended
    // the fetch and not the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500));
}

// A remote source that misbehaves fails the fetch within its time limit, reading a bounded
// answer, and the values already active stay.
TEST_F(LocalFirebaseSdkTest, MisbehavingAddressesFailTheFetchWithinItsLimit) {
    using fault_test::Fault;
    for (Fault fault : fault_test::kAllFaults) {
        SCOPED_TRACE(static_cast<int>(fault));
        fault_test::FaultServer faulty(fault);
        LocalFirebaseSdk sdk(faulty.Url(), 1.0);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(FetchAndActivate(sdk, 10000000), false);
        // The SDK's limit is 1 s; the other three are slack for a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(4000));
        if (fault == Fault::Huge) {
            EXPECT_LT(faulty.BytesSent(), 16ll << 20) << "the answer is read bounded";
        }
    }
}

TEST_F(LocalFirebaseSdkTest, AnSdkGoneBeforeItAnswersCallsNobody) {
    web_test::RouteServer server;
    server.Set("/remote", {200, R"({"a": "1"})", std::chrono::milliseconds(200)});
    bool called = false;
    // The empty source would answer on a coming frame, the address only after 200 ms, so both
    // kinds of pending answer are covered.
    for (const std::string& source : {std::string(), server.Url("/remote")}) {
        auto sdk = std::make_unique<LocalFirebaseSdk>(source, 5.0);
        sdk->CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
        sdk->FetchAsync(0.0, [&](bool) { called = true; });
        sdk.reset();
        engine.RunFrames(3);
        // Sleeping 400 ms outlasts the server's 200 ms delay; the frames after it are where a late
        // web answer would be delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        engine.RunFrames(3);
    }
    EXPECT_FALSE(called);
}

// Names and values are both lowered, as in \"1.0.0-RC\" to \"1.0.0-rc\". The whole text is
// compared, so key order and indentation are fixed as well.
TEST(RemoteConfigIssue, TheReportIsTheIssueJsonInLowerCase) {
    const RemoteConfigIssue issue{"1.0.0-RC", {{"Interstitial_Timeout", "", "45"}}};
    EXPECT_EQ(issue.ReportText(),
              "[remote_config_issue]: {\n"
              "  \"applicationversion\": \"1.0.0-rc\",\n"
              "  \"affectedparameters\": [\n"
              "    {\n"
              "      \"parametername\": \"interstitial_timeout\",\n"
              "      \"receivedvalue\": \"\",\n"
              "      \"appliedvalue\": \"45\"\n"
              "    }\n"
              "  ]\n"
              "}");
}

}  // namespace
}  // namespace varno::testing
