/*
 * Checks that the controller turns a set of waiters into one sequence command, sorted by Order,
 * and hands out that same command on later requests. The controller only builds the sequence; the
 * caller executes it and ticks the engine until it completes. Two observers tell the tests what
 * happened: the journal lists the waiters that ran, and the "Return existing waiter" log line
 * reveals that a sequence had already been built.
 */
#include "core/loading/WaitersController.h"

#include "LoadingTestDoubles.h"
#include "core/commands/MacroCommandsFactory.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace varno;
using varno::engine::DiContainer;
using varno::engine::Engine;
using varno::engine::LogCapture;
using varno::engine::LogLevel;
using varno::testing::Journal;
using varno::testing::TestWaiter;
using ::testing::ElementsAre;

namespace {

// Waiters keep a pointer to the journal, so it lives in the fixture and outlasts the ones created
// inside a test.
struct WaitersFixture : ::testing::Test {
    Engine engine;
    MacroCommandsFactory factory;
    Journal journal;
};

}  // namespace

TEST_F(WaitersFixture, RunsWaitersInAscendingOrderOneAfterAnother) {
    TestWaiter firebase("Firebase", -40, journal), ipApi("IpApi", -100, journal), ua("UA", -60, journal),
        unordered("Unordered", 0, journal);
    // Neither the order of creation nor the order in this list matches the expected one, so only
    // sorting by Order (-100, -60, -40, 0) can produce it.
    WaitersController controller(factory, {&firebase, &unordered, &ipApi, &ua}, false);

    auto sequence = controller.GetWaitersLoader();
    sequence->Execute();
    // Each waiter's completion is reported on the next frame, so four of them need several frames;
    // 20 is just an upper bound.
    engine.RunUntil([&] { return sequence->IsCompleted(); }, 20);

    EXPECT_THAT(journal, ElementsAre("IpApi", "UA", "Firebase", "Unordered"));
}

TEST_F(WaitersFixture, LaterRequestsReturnTheSameSequenceAndSaySo) {
    TestWaiter waiter("Waiter", 0, journal);
    WaitersController controller(factory, {&waiter}, false);
    LogCapture log;

    auto first = controller.GetWaitersLoader();
    EXPECT_FALSE(log.Contains("Return existing waiter"));
    first->Execute();
    engine.RunFrames(2);
    ASSERT_TRUE(first->IsCompleted());

    auto second = controller.GetWaitersLoader();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_EQ(log.Count(LogLevel::Info, "Return existing waiter"), 1);
    EXPECT_THAT(journal, ElementsAre("Waiter"));  // not run again
}

TEST_F(WaitersFixture, FailingWaiterSkipsTheRest) {
    TestWaiter first("First", -10, journal), failing("Failing", 0, journal, false), last("Last", 10, journal);
    WaitersController controller(factory, {&last, &failing, &first}, false);
    LogCapture log;

    auto sequence = controller.GetWaitersLoader();
    sequence->Execute();
    engine.RunFrames(5);

    // A failed sequence also counts as completed, so IsCompleted alone does not mean success.
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_THAT(journal, ElementsAre("First", "Failing"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Sequence command failed."), 1);
}

TEST_F(WaitersFixture, NoWaitersMakeASequenceThatCompletesAtOnce) {
    WaitersController controller(factory, {}, false);
    auto sequence = controller.GetWaitersLoader();
    sequence->Execute();
    // No frame is run in between: an empty sequence completes inside Execute.
    EXPECT_TRUE(sequence->IsCompleted());
}

TEST_F(WaitersFixture, InitBuildsTheSequenceOnlyWithAutoStartAndNeverExecutesIt) {
    TestWaiter waiter("Waiter", 0, journal);
    LogCapture log;

    // The manual controller goes first because both share one log capture, and the message from
    // the automatic one would spoil the check that it is absent.
    WaitersController manual(factory, {&waiter}, false);
    manual.Init();
    manual.GetWaitersLoader();
    EXPECT_FALSE(log.Contains("Return existing waiter"));

    WaitersController automatic(factory, {&waiter}, true);
    automatic.Init();
    auto sequence = automatic.GetWaitersLoader();
    EXPECT_TRUE(log.Contains("Return existing waiter"));
    // Enough frames for the waiter to run and report, had Init executed the sequence.
    engine.RunFrames(2);
    EXPECT_FALSE(sequence->IsCompleted());
    EXPECT_TRUE(journal.empty());
}

TEST_F(WaitersFixture, ContainerSuppliesWaitersFactoryAndAutoStart) {
    DiContainer container;
    container.Bind<MacroCommandsFactory>().AsSingle();
    auto late = std::make_shared<TestWaiter>("Late", 5, journal);
    auto early = std::make_shared<TestWaiter>("Early", -5, journal);
    // The later waiter is bound first, so binding order cannot explain the expected result.
    container.Bind<IWaiter>().FromInstance(late);
    container.Bind<IWaiter>().FromInstance(early);

    {
        // Without the identifier the default, AutoStart, holds: Init built it already.
        DiContainer child(&container);
        child.BindInterfacesTo<WaitersController>().AsSingle().NonLazy();
        // Capturing starts before FinishInstalling, because the NonLazy controller is created and
        // initialised there.
        LogCapture log;
        child.FinishInstalling();
        child.Resolve<IWaitersController>().GetWaitersLoader();
        EXPECT_TRUE(log.Contains("Return existing waiter"));
    }

    DiContainer child(&container);
    // Bound in the child under the identifier, this false replaces the default, so the request
    // below is the one that builds the sequence. Waiters and factory still come from the parent
    // container.
    child.BindInstance(false).WithId(std::string(WaitersController::AUTO_START_WAITERS_ID));
    child.BindInterfacesTo<WaitersController>().AsSingle().NonLazy();
    LogCapture log;
    child.FinishInstalling();
    auto sequence = child.Resolve<IWaitersController>().GetWaitersLoader();
    EXPECT_FALSE(log.Contains("Return existing waiter"));
    sequence->Execute();
    // The sequence of the first child was never executed, so each waiter appears in the journal
    // once.
    engine.RunUntil([&] { return sequence->IsCompleted(); }, 20);
    EXPECT_THAT(journal, ElementsAre("Early", "Late"));
}
