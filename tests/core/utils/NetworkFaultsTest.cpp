// The internet check against servers that misbehave: each check keeps its time limit, reads
// a bounded answer, reports no connection, and the frames go on meanwhile.
#include "core/utils/NetworkExtension.h"
#include "engine/runtime/Engine.h"

#include "tests/support/web/FaultServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace varno;
using fault_test::Fault;

TEST(NetworkFaults, TheInternetCheckKeepsItsLimitReadsLittleAndNeverHoldsAFrame) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {
        {"never answers", Fault::NeverAnswers}, {"slow", Fault::Slow},           {"resets", Fault::Resets},
        {"garbage", Fault::Garbage},           {"100 MB", Fault::Huge},         {"500", Fault::Status500},
        {"429", Fault::Status429},
    };
    constexpr double kLimit = 0.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fault_test::FaultServer server(c.fault);
        engine::Engine engine;
        std::optional<bool> connected;
        NetworkExtension::CheckInternetConnection([&](bool ok) { connected = ok; }, server.Url(), kLimit);
        const auto started = std::chrono::steady_clock::now();
        long long frames = 0;
        // Frames keep coming while the request is out: a frame never waits for the network.
        while (!connected && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            engine.Tick();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(connected) << "no outcome within 10 s of a " << kLimit << " s limit";
        EXPECT_FALSE(*connected);
        EXPECT_GE(frames, 1) << "the outcome comes in a later frame, not inside the call";
        if (c.fault == Fault::NeverAnswers || c.fault == Fault::Slow) {
            // The limit, not the server, ended it; the frames went on all the while.
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(450));
            EXPECT_GT(frames, 20);
        }
        if (c.fault == Fault::Huge) {
            // The answer is cut off near the probe's limit (plus what sat in socket buffers).
            EXPECT_LT(server.BytesSent(), 16ll << 20);
        }
    }
}

TEST(NetworkFaults, AnUnboundedAnswerIsCutOffAtTheProbesLimit) {
    fault_test::FaultServer server(Fault::Huge);
    engine::Engine engine;
    std::optional<bool> connected;
    NetworkExtension::CheckInternetConnection([&](bool ok) { connected = ok; }, server.Url(), 30.0);
    const auto started = std::chrono::steady_clock::now();
    while (!connected && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(connected) << "the 100 MB answer was read on instead of cut off";
    EXPECT_FALSE(*connected);
    EXPECT_LT(server.BytesSent(), 16ll << 20);
}
