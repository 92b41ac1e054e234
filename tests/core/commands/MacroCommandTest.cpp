/*
 * Drives the sequence and parallel macro commands through children whose completion the test
 * decides. Children are added and a CompletionLog attached before Execute, then Finish on a child
 * pushes the macro forward, and the recorded results, journal and captured log lines are compared.
 * Listening has to start before Execute, because a macro whose children all finish immediately
 * reports inside that call. The parameterised suites run one body for both macro types, and the
 * ownership ones use weak pointers to see when macro and children are freed.
 */
#include "core/commands/ActionCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "engine/debug/Log.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varno;
using varno::engine::LogCapture;
using varno::engine::LogLevel;
using varno::testing::CompletionLog;
using varno::testing::ManualCommand;

namespace {
// Exists for its class name, which the error lines expected below contain without any namespace,
// so renaming the class breaks them.
class LoadDataCommand final : public ManualCommand {
public:
    using ManualCommand::ManualCommand;
};
class ShowPanelCommand final : public ManualCommand {
public:
    using ManualCommand::ManualCommand;
    // Replaces the class name as text form, so a test can tell whether the error line asks the
    // child for its text.
    std::string ToString() const override { return "ShowPanelCommand(Shop)"; }
};

// Both texts are compared as whole lines, so they must match the logged ones to the character,
// final full stop included.
const char* kSequenceError = "Error on execute command LoadDataCommand. Sequence command failed.";
const char* kParallelError = "Error on execute command LoadDataCommand. Parallel command failed.";
}  // namespace

TEST(MacroCommandsFactory, MakesEachTypeAndNothingForUnknownValues) {
    MacroCommandsFactory factory;
    auto sequence = factory.Create(MacroCommandType::Sequence);
    auto parallel = factory.Create(MacroCommandType::Parallel);
    // The cast gives null for a missing command as well as for one of the other type, so one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<SequenceCommand>(sequence), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ParallelCommand>(parallel), nullptr);
    // The first sequence is still held here, so a new object cannot reuse its address and unequal
    // pointers prove a second instance.
    EXPECT_NE(factory.Create(MacroCommandType::Sequence), sequence);
    // Values outside the enumerators must give null instead of falling back to one of the two
    // types.
    for (int raw : {2, -1, 1000})
        EXPECT_EQ(factory.Create(static_cast<MacroCommandType>(raw)), nullptr) << raw;
}

TEST(MacroCommandsFactory, DelegatesToTheGivenCreator) {
    // Counts the call and then defers to the base factory, so the commands handed out are real
    // ones.
    struct CountingSequences : SequenceCommand::Factory {
        int made = 0;
        std::shared_ptr<SequenceCommand> Create() override {
            ++made;
            return SequenceCommand::Factory::Create();
        }
    } sequences;
    // Locals are destroyed in reverse order, so both factories outlive the creator built on them,
    // and the creator outlives the facade.
    ParallelCommand::Factory parallels;
    CustomMacroCommandsFactory creator(sequences, parallels);
    MacroCommandsFactory factory(creator);
    factory.Create(MacroCommandType::Sequence);
    factory.Create(MacroCommandType::Parallel);
    // One and not two: the request for a parallel command must not reach the sequence factory.
    EXPECT_EQ(sequences.made, 1);
}

class EmptyMacro : public ::testing::TestWithParam<MacroCommandType> {};

TEST_P(EmptyMacro, CompletesWithSuccessDuringExecute) {
    MacroCommandsFactory factory;
    auto macro = factory.Create(GetParam());
    CompletionLog log;
    log.Watch(*macro);
    // With no children there is no later completion that could end the macro, so Execute has to
    // report success itself.
    macro->Execute();
    EXPECT_TRUE(macro->IsCompleted());
    // Comparing the whole list also rules out a second raise.
    EXPECT_EQ(log.results, (std::vector<bool>{true}));
}

INSTANTIATE_TEST_SUITE_P(Types, EmptyMacro, ::testing::Values(MacroCommandType::Sequence, MacroCommandType::Parallel));

TEST(SequenceCommand, RunsChildrenOneAfterAnother) {
    // The children keep a plain pointer to this list, so it is declared before them and outlives
    // them.
    std::vector<std::string> journal;
    auto a = std::make_shared<ManualCommand>(std::nullopt, &journal, "a");
    // The result given up front makes b start and end within its own Execute, between two children
    // that wait for the test.
    auto b = std::make_shared<ManualCommand>(true, &journal, "b");
    auto c = std::make_shared<ManualCommand>(std::nullopt, &journal, "c");
    auto sequence = std::make_shared<SequenceCommand>();
    for (auto& child : {a, b, c}) sequence->Add(child);
    CompletionLog log;
    log.Watch(*sequence);

    sequence->Execute();
    // Only a has started; b and c wait for the success of the one before them.
    EXPECT_EQ(journal, (std::vector<std::string>{"start a"}));
    a->Finish(true);  // b completes inside its Execute, so c starts in the same call
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "end a", "start b", "end b", "start c"}));
    // Two of three children have succeeded, which is not yet a result for the sequence.
    EXPECT_TRUE(log.results.empty());
    c->Finish(true);
    EXPECT_EQ(log.results, (std::vector<bool>{true}));
    // Children that have run no longer count as queued, so nothing is left after the last.
    EXPECT_EQ(sequence->QueuedCount(), 0u);
}

TEST(SequenceCommand, FailingSecondChildStopsItWithOneErrorLine) {
    LogCapture logLines;
    auto first = std::make_shared<ManualCommand>();
    // The failing child has the type named in the expected error line.
    auto second = std::make_shared<LoadDataCommand>();
    auto third = std::make_shared<ManualCommand>();
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(first);
    sequence->Add(second);
    sequence->Add(third);
    CompletionLog log;
    log.Watch(*sequence);

    sequence->Execute();
    // This success starts the second child inside the same call, which is why it can be failed on
    // the next line.
    first->Finish(true);
    second->Finish(false);
    second->Finish(true);  // a late second report of the failed child is not heard
    EXPECT_EQ(first->executions, 1);
    EXPECT_EQ(second->executions, 1);
    // The failure ends the run, so the child behind it is never started.
    EXPECT_EQ(third->executions, 0);
    EXPECT_EQ(log.results, (std::vector<bool>{false}));
    // The full list of error lines is compared, so a second line caused by the late report would
    // fail here as well.
    EXPECT_EQ(logLines.Lines(LogLevel::Error), (std::vector<std::string>{kSequenceError}));
}

TEST(SequenceCommand, ErrorLineUsesTheChildsOwnTextForm) {
    LogCapture logLines;
    MacroCommandsFactory factory;
    auto sequence = factory.Create(MacroCommandType::Sequence);
    // Given false up front, the child fails inside Execute and the error line is there as soon as
    // that call returns.
    sequence->Add(std::make_shared<ShowPanelCommand>(false));
    sequence->Execute();
    EXPECT_TRUE(logLines.Contains(LogLevel::Error,
                                  "Error on execute command ShowPanelCommand(Shop). Sequence command failed."));
}

TEST(SequenceCommand, LongRunOfImmediateChildrenFinishesWithinExecute) {
    auto sequence = std::make_shared<SequenceCommand>();
    // Keeps the children reachable after the run, so the last one can be asked how often it ran.
    std::vector<std::shared_ptr<ManualCommand>> children;
    for (int i = 0; i < 100000; ++i) {  // deep enough to overflow the stack if each child nested a call
        children.push_back(std::make_shared<ManualCommand>(true));
        sequence->Add(children.back());
    }
    sequence->Execute();
    EXPECT_TRUE(sequence->IsCompleted());
    // Completion alone could also come from ending early; the last child having run once shows
    // that the run got to the end.
    EXPECT_EQ(children.back()->executions, 1);
}

TEST(ParallelCommand, StartsAllChildrenAtOnceAndSucceedsWhenAllDo) {
    std::vector<std::string> journal;
    auto a = std::make_shared<ManualCommand>(std::nullopt, &journal, "a");
    auto b = std::make_shared<ManualCommand>(std::nullopt, &journal, "b");
    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(a);
    parallel->Add(b);
    CompletionLog log;
    log.Watch(*parallel);
    parallel->Execute();
    // Both have started although neither has finished, which is the difference from a sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"start a", "start b"}));
    // The child added last finishes first, so success depends on all being done and not on the
    // order they finish in.
    b->Finish(true);
    EXPECT_TRUE(log.results.empty());
    a->Finish(true);
    EXPECT_EQ(log.results, (std::vector<bool>{true}));
}

TEST(ParallelCommand, FailureIsReportedAtOnceWhileTheOtherChildRunsOn) {
    LogCapture logLines;
    auto failing = std::make_shared<LoadDataCommand>();
    auto other = std::make_shared<ManualCommand>();
    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(failing);
    parallel->Add(other);
    CompletionLog log;
    log.Watch(*parallel);

    parallel->Execute();
    // The macro reports failure within this call, without waiting for the other child.
    failing->Finish(false);
    EXPECT_EQ(log.results, (std::vector<bool>{false}));
    // A failure does not stop or complete the siblings; they run on by themselves.
    EXPECT_FALSE(other->IsCompleted());
    EXPECT_EQ(logLines.Lines(LogLevel::Error), (std::vector<std::string>{kParallelError}));

    other->Finish(true);  // the failed child stays pending: no success afterwards
    EXPECT_EQ(log.results, (std::vector<bool>{false}));
    // The one still counted is the failed child, since a success leaves the list and a failure
    // does not.
    EXPECT_EQ(parallel->PendingCount(), 1u);
    EXPECT_EQ(logLines.Lines(LogLevel::Error).size(), 1u);
}

TEST(ParallelCommand, EachFurtherFailureIsReportedAgain) {
    LogCapture logLines;
    auto a = std::make_shared<LoadDataCommand>();
    auto b = std::make_shared<LoadDataCommand>();
    auto parallel = std::make_shared<ParallelCommand>();
    parallel->Add(a);
    parallel->Add(b);
    CompletionLog log;
    log.Watch(*parallel);
    parallel->Execute();
    a->Finish(false);
    b->Finish(false);
    // One raise for each failing child, so a listener on a parallel command must cope with hearing
    // Completed more than once.
    EXPECT_EQ(log.results, (std::vector<bool>{false, false}));
    EXPECT_EQ(logLines.Count(LogLevel::Error, kParallelError), 2);
}

TEST(ParallelCommand, ImmediateChildrenLeaveTheListWhileTheRestAreStillStarted) {
    auto immediate = std::make_shared<ManualCommand>(true);
    auto pending = std::make_shared<ManualCommand>();
    auto alsoImmediate = std::make_shared<ManualCommand>(true);
    auto parallel = std::make_shared<ParallelCommand>();
    // The waiting child sits between two immediate ones, so the list shrinks while Execute is
    // still going through it; a skipped child would show up as zero executions.
    for (auto& child : {immediate, pending, alsoImmediate}) parallel->Add(child);
    parallel->Execute();
    EXPECT_EQ(pending->executions, 1);
    EXPECT_EQ(alsoImmediate->executions, 1);
    // Both immediate children have left the list, and the waiting one alone holds back completion.
    EXPECT_EQ(parallel->PendingCount(), 1u);
    EXPECT_FALSE(parallel->IsCompleted());
    pending->Finish(true);
    EXPECT_TRUE(parallel->IsCompleted());

    // When the first child finishes, nothing started is pending although the second has not run;
    // reporting at that point would give a result too early or twice.
    auto allImmediate = std::make_shared<ParallelCommand>();
    allImmediate->Add(std::make_shared<ManualCommand>(true));
    allImmediate->Add(std::make_shared<ManualCommand>(true));
    CompletionLog log;
    log.Watch(*allImmediate);
    allImmediate->Execute();
    EXPECT_EQ(log.results, (std::vector<bool>{true}));  // once, after the last one
}

class MacroOwnership : public ::testing::TestWithParam<MacroCommandType> {};

// Executed and let go of: the macro runs on while its child is pending, then everything is freed.
TEST_P(MacroOwnership, RunningMacroKeepsItselfAndItsChildrenAliveUntilDone) {
    MacroCommandsFactory factory;
    std::weak_ptr<MacroCommand> watchMacro;
    std::weak_ptr<ICommand> watchChild;
    // Replaced by the real child inside the block, and from then on the one strong reference the
    // test keeps.
    auto driver = std::make_shared<ManualCommand>();  // the test plays the child's outside driver
    bool result = false;
    {
        auto macro = factory.Create(GetParam());
        auto child = std::make_shared<ManualCommand>();
        macro->Add(child);
        // The listener writes to a local of the test, which outlives the macro because the macro
        // is freed before the test ends.
        macro->Completed.Subscribe([&](ICommand&, bool r) { result = r; });
        watchMacro = macro;
        watchChild = child;
        driver = child;
        macro->Execute();
    }
    // The test's own pointer to the macro is gone, so what keeps it alive is the child it waits
    // for, held here by the driver.
    EXPECT_FALSE(watchMacro.expired());
    driver->Finish(true);
    EXPECT_TRUE(result);
    // The driver is itself an owner of the child, so it must let go before the child can be
    // expected to be gone.
    driver.reset();
    EXPECT_TRUE(watchChild.expired());
    EXPECT_TRUE(watchMacro.expired());  // no cycle is left behind
}

// A running macro holds itself through its children's listeners. When what would call an
// action child back is gone without calling, nothing can finish either, and both are freed
// (a start-up cut short at exit left exactly this behind).
TEST_P(MacroOwnership, MacroOverAnActionWhoseCallbackIsDroppedUncalledIsFreed) {
    MacroCommandsFactory factory;
    std::weak_ptr<MacroCommand> watchMacro;
    std::weak_ptr<ICommand> watchChild;
    std::function<void(bool)> callback;
    {
        auto macro = factory.Create(GetParam());
        // The action stores its completion callback and returns without calling it, which leaves
        // the child pending after Execute.
        auto child = ActionCommand::Factory{}.Create([&](auto done) { callback = std::move(done); });
        macro->Add(child);
        watchMacro = macro;
        watchChild = child;
        macro->Execute();
    }
    EXPECT_FALSE(watchMacro.expired());
    // Copying a std::function copies its target, so both copies share in whatever ownership the
    // callback carries.
    std::function<void(bool)> copy = callback;
    callback = nullptr;
    EXPECT_FALSE(watchMacro.expired()) << "a copy of the callback can still finish it";
    // With the last copy gone nobody can complete the child, and macro and child must both go
    // although neither has reported.
    copy = nullptr;
    EXPECT_TRUE(watchChild.expired());
    EXPECT_TRUE(watchMacro.expired());
}

INSTANTIATE_TEST_SUITE_P(Types, MacroOwnership,
                         ::testing::Values(MacroCommandType::Sequence, MacroCommandType::Parallel));

TEST(MacroCommand, NullChildIsSkippedWithAWarning) {
    LogCapture logLines;
    SequenceCommand sequence;
    sequence.Add(nullptr);
    sequence.Execute();
    // The null adds nothing to the queue, so the sequence behaves like an empty one and succeeds
    // within Execute.
    EXPECT_TRUE(sequence.IsCompleted());
    EXPECT_EQ(logLines.Lines(LogLevel::Warning).size(), 1u);
}
