/*
 * Checks a static registry of named startup callbacks, where Add stores a callback and Run calls
 * the ones that have not run yet, in the order added. The registry outlives each test, so the
 * fixture clears it on both sides.
 */
#include "core/loading/RuntimeInitialize.h"

#include "engine/debug/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace varno;
using varno::engine::LogCapture;
using varno::engine::LogLevel;
using ::testing::ElementsAre;

namespace {
struct RuntimeInitializeFixture : ::testing::Test {
    void SetUp() override { RuntimeInitialize::Reset(); }
    // The callbacks capture the fixture by reference, so they must be dropped before it is
    // destroyed.
    void TearDown() override { RuntimeInitialize::Reset(); }
    std::vector<std::string> ran;
};
}  // namespace

TEST_F(RuntimeInitializeFixture, RunsEachCallbackOnceInOrderAddedIgnoringRepeatedNames) {
    RuntimeInitialize::Add("a", [&] { ran.push_back("a"); });
    RuntimeInitialize::Add("b", [&] { ran.push_back("b"); });
    RuntimeInitialize::Add("a", [&] { ran.push_back("a again"); });
    RuntimeInitialize::Run();
    // Finds nothing left to run, yet the names stay listed, as the last check shows.
    RuntimeInitialize::Run();
    EXPECT_THAT(ran, ElementsAre("a", "b"));

    // Added later: runs at the next Run only.
    RuntimeInitialize::Add("c", [&] { ran.push_back("c"); });
    RuntimeInitialize::Run();
    EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
    EXPECT_THAT(RuntimeInitialize::Names(), ElementsAre("a", "b", "c"));
}

TEST_F(RuntimeInitializeFixture, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    // Added first, so the failure comes before the callback that must still run.
    RuntimeInitialize::Add("broken", [] { throw std::runtime_error("boom"); });
    RuntimeInitialize::Add("after", [&] {
        ran.push_back("after");
        // Added while running: runs in the same pass.
        RuntimeInitialize::Add("nested", [&] { ran.push_back("nested"); });
    });
    RuntimeInitialize::Run();
    EXPECT_THAT(ran, ElementsAre("after", "nested"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}
