/*
 * Checks how commands report their end. A command signals through its Completed event, and
 * CompletionLog notes the results it hears; an ActionCommand hands its function a done callback
 * that may be called during Execute or long after. Listeners have to be in place before Execute,
 * since an immediate command completes inside it.
 */
#include "core/commands/ActionCommand.h"
#include "engine/debug/TypeName.h"
#include "TestCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace varno;
using varno::testing::CompletionLog;
using varno::testing::ManualCommand;

namespace {
// Adds nothing of its own but a name, used to check that the unnamed namespace does not show in
// the text.
class LoadDataCommand final : public ManualCommand {};
}  // namespace

TEST(AbstractCommand, OnCompletedSetsFlagThenRaisesEveryTime) {
    ManualCommand command;
    bool flagSeenByListener = false;
    command.Completed.Subscribe([&](ICommand& c, bool) {
        // Read inside the listener, since only there can the order be seen: the flag must already
        // be set when the event is raised.
        flagSeenByListener = static_cast<AbstractCommand&>(c).IsCompleted();
        EXPECT_EQ(&c, &command);
    });
    CompletionLog log;
    log.Watch(command);
    EXPECT_FALSE(command.IsCompleted());

    command.Finish(false);
    EXPECT_TRUE(command.IsCompleted());
    EXPECT_TRUE(flagSeenByListener);
    command.Finish(true);  // no guard: raised again, listeners kept
    EXPECT_EQ(log.results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(command.IsCompleted());
}

TEST(AbstractCommand, CompletesWithoutListeners) {
    ManualCommand command(true);
    command.Execute();
    EXPECT_TRUE(command.IsCompleted());
}

TEST(ActionCommand, CallbackCompletesWithItsResultNowOrLater) {
    ActionCommand::Factory factory;
    std::function<void(bool)> later;
    auto immediate = factory.Create([](auto done) { done(true); });
    auto deferred = factory.Create([&](auto done) { later = done; });
    // Both new commands live until the comparison is done, so equal addresses could not come from
    // reused memory.
    EXPECT_NE(factory.Create({}), factory.Create({}));  // a new instance each call

    CompletionLog a, b;
    a.Watch(*immediate);
    b.Watch(*deferred);
    immediate->Execute();
    deferred->Execute();
    EXPECT_EQ(a.results, (std::vector<bool>{true}));
    EXPECT_TRUE(b.results.empty());
    later(false);
    EXPECT_EQ(b.results, (std::vector<bool>{false}));
    EXPECT_TRUE(deferred->IsCompleted());
}

TEST(ActionCommand, WithoutFunctionExecuteDoesNothing) {
    ActionCommand command;
    CompletionLog log;
    log.Watch(command);
    command.Execute();
    EXPECT_FALSE(command.IsCompleted());
    EXPECT_TRUE(log.results.empty());
}

TEST(ActionCommand, PendingCallbackKeepsDroppedCommandAlive) {
    // The stored callback is the sole owner left once the block ends. Clearing it lets the command
    // go, so a kept callback also keeps its command in memory.
    std::function<void(bool)> later;
    std::weak_ptr<ActionCommand> watch;
    bool completed = false;
    {
        auto command = ActionCommand::Factory{}.Create([&](auto done) { later = done; });
        command->Completed.Subscribe([&](ICommand&, bool r) { completed = r; });
        watch = command;
        command->Execute();
    }
    EXPECT_FALSE(watch.expired());
    later(true);
    EXPECT_TRUE(completed);
    later = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(CommandText, DefaultIsClassNameWithoutNamespaces) {
    EXPECT_EQ(LoadDataCommand{}.ToString(), "LoadDataCommand");
    EXPECT_EQ(ActionCommand{}.ToString(), "ActionCommand");
    // Namespaces go from template arguments as well, not just from the outer name; the expected
    // text keeps the space between closing brackets.
    EXPECT_EQ(engine::ShortTypeName(typeid(std::vector<varno::ActionCommand*>)), "vector<ActionCommand*, allocator<ActionCommand*> >");
    EXPECT_EQ(engine::ShortTypeName(typeid(int)), "int");
}

TEST(ActionCommand, ListenersSubscribedBeforeExecuteHearTheLaterCompletion) {
    std::function<void(bool)> finish;
    auto command = std::make_shared<varno::ActionCommand>([&](std::function<void(bool)> done) { finish = std::move(done); });
    std::vector<bool> heard;
    command->Completed.Subscribe([&](varno::ICommand&, bool result) { heard.push_back(result); });
    command->Execute();
    finish(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
}
