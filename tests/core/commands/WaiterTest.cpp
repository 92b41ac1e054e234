/*
 * Checks how a waiter's outcome reaches the command that GetWaiter hands out. Executing the
 * command runs the waiter's own Execute; Complete then stores a flag and a result, and a check in
 * the engine's frame loop raises the command's Completed later. That is why the tests need a live
 * Engine and tick it before they expect a report. The last tests put such commands into a
 * sequence, sorted by order, to show failure and frame timing.
 */
#include "core/commands/AbstractWaiter.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/commands/OrderRule.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace varno;
using varno::engine::Engine;
using varno::engine::LogCapture;
using varno::engine::LogLevel;
using varno::testing::CompletionLog;

namespace {
// A service waiter driven by the test: it completes inside Execute when told to, or later.
class ServiceWaiter : public AbstractWaiter {
public:
    // Without an immediate value the waiter stays open until the test calls Finish.
    ServiceWaiter(int order, std::optional<bool> immediate = std::nullopt) : m_order(order), m_immediate(immediate) {}
    int Order() const override { return m_order; }
    // Opens Complete to the test, which plays the service reporting back, in one case from another
    // thread.
    void Finish(bool result) { Complete(result); }
    int executions = 0;

protected:
    void Execute() override {
        ++executions;
        if (m_immediate) Complete(*m_immediate);
    }

private:
    int m_order;
    std::optional<bool> m_immediate;
};

// A class with a name of its own, so the failure test can show that the error line does not carry
// it.
class IpApiWaiter final : public ServiceWaiter {
public:
    using ServiceWaiter::ServiceWaiter;
};
}  // namespace

TEST(AbstractWaiter, ReportsOnTheNextFrameNeverFromComplete) {
    Engine engine;
    ServiceWaiter waiter(0, true);
    auto command = waiter.GetWaiter();
    CompletionLog log;
    log.Watch(*command);
    command->Execute();
    EXPECT_EQ(waiter.executions, 1);
    EXPECT_TRUE(waiter.IsWaitCompleted());
    // The waiter is done, but its command must not report from inside Complete; the next tick does
    // that.
    EXPECT_FALSE(command->IsCompleted());
    engine.Tick();
    EXPECT_EQ(log.results, (std::vector<bool>{true}));
    engine.RunFrames(3);
    EXPECT_EQ(log.results.size(), 1u);  // the check has ended
}

TEST(AbstractWaiter, WaitsAcrossFramesUntilTheServiceCompletes) {
    Engine engine;
    ServiceWaiter waiter(0);
    auto command = waiter.GetWaiter();
    command->Execute();
    // Ten frames without a result show that the check keeps going and has no time limit within
    // them.
    engine.RunFrames(10);
    EXPECT_FALSE(command->IsCompleted());
    waiter.Finish(false);
    // Finish between frames changes nothing for the command until the next tick looks at the flag.
    EXPECT_FALSE(command->IsCompleted());
    engine.Tick();
    EXPECT_TRUE(command->IsCompleted());
}

TEST(AbstractWaiter, CompleteFromAnotherThreadIsReportedOnTheMainThread) {
    Engine engine;
    ServiceWaiter waiter(0);
    auto command = waiter.GetWaiter();
    std::thread::id reportedOn;
    command->Completed.Subscribe([&](varno::ICommand&, bool) { reportedOn = std::this_thread::get_id(); });
    command->Execute();
    std::thread sdk([&] { waiter.Finish(true); });
    // Joining first makes sure Complete has run, so the frames below have a result to find.
    sdk.join();
    // Two frames are enough, as the flag is already set when the first one runs.
    EXPECT_TRUE(engine.RunUntil([&] { return command->IsCompleted(); }, 2));
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
}

TEST(AbstractWaiter, HandsOutNewCommandsThroughItsFactoryAndKeepsItsResult) {
    Engine engine;
    // Counts and then defers to the base, so the commands are real and just their making is
    // observed.
    struct CountingFactory : ActionCommand::Factory {
        int made = 0;
        std::shared_ptr<ActionCommand> Create(ActionCommand::Action action) override {
            ++made;
            return ActionCommand::Factory::Create(std::move(action));
        }
    } factory;
    ServiceWaiter waiter(0, false);
    waiter.SetCommandFactory(factory);
    auto first = waiter.GetWaiter();
    auto second = waiter.GetWaiter();
    // Both are held at once, so different pointers mean that each call made a new command.
    EXPECT_NE(first, second);
    EXPECT_EQ(factory.made, 2);

    CompletionLog a, b;
    a.Watch(*first);
    b.Watch(*second);
    first->Execute();
    engine.Tick();
    second->Execute();  // the flag stays set: the later command reports the stored result
    engine.Tick();
    EXPECT_EQ(a.results, (std::vector<bool>{false}));
    EXPECT_EQ(b.results, (std::vector<bool>{false}));
}

TEST(AbstractWaiter, FailingWaiterStopsTheWaiterSequence) {
    Engine engine;
    LogCapture logLines;
    ServiceWaiter consent(-90, true);
    IpApiWaiter geo(-100, false);
    ServiceWaiter ads(-45, true);
    std::vector<IWaiter*> waiters{&ads, &consent, &geo};
    // The list goes in as ads, consent, geo and comes out as geo (-100), consent (-90), ads (-45),
    // which puts the failing one first.
    SortByOrder(waiters);

    MacroCommandsFactory factory;
    auto sequence = factory.Create(MacroCommandType::Sequence);
    for (auto* waiter : waiters) sequence->Add(waiter->GetWaiter());
    CompletionLog log;
    log.Watch(*sequence);
    sequence->Execute();
    // At one frame per waiter, five frames would be enough for all three, so the zero counts below
    // are not a matter of too little time.
    engine.RunFrames(5);

    EXPECT_EQ(geo.executions, 1);
    EXPECT_EQ(consent.executions, 0);
    EXPECT_EQ(ads.executions, 0);
    EXPECT_EQ(log.results, (std::vector<bool>{false}));
    // The failing child is the waiting command, named by its own class.
    EXPECT_TRUE(logLines.Contains(LogLevel::Error, "Error on execute command ActionCommand. Sequence command failed."));
}

TEST(AbstractWaiter, SucceedingWaitersRunInOrderOneFramePerWaiter) {
    Engine engine;
    ServiceWaiter first(-100, true), second(-40, true);
    MacroCommandsFactory factory;
    auto sequence = factory.Create(MacroCommandType::Sequence);
    sequence->Add(first.GetWaiter());
    sequence->Add(second.GetWaiter());
    // Starts the first waiter and no more; its immediate result still waits for a frame to be
    // reported.
    sequence->Execute();
    engine.Tick();
    EXPECT_EQ(second.executions, 1);  // started from the first waiter's report in the frame loop
    // The second waiter has completed inside its Execute, but its report needs a frame of its own:
    // two waiters, two ticks.
    EXPECT_FALSE(sequence->IsCompleted());
    engine.Tick();
    EXPECT_TRUE(sequence->IsCompleted());
}
