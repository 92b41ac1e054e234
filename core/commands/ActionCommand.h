#pragma once
// A command that wraps a function. The function gets a completion callback and calls it
// with the result when its work is done, now or on a later frame.
#include "core/commands/AbstractCommand.h"

#include <functional>
#include <memory>

namespace varno {

class ActionCommand : public AbstractCommand {
public:
    using CompletionCallback = std::function<void(bool)>;
    using Action = std::function<void(CompletionCallback)>;

    // Makes a new command per call; bound in the container as the command factory.
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual std::shared_ptr<ActionCommand> Create(Action action);
    };

    explicit ActionCommand(Action action = {}) : m_action(std::move(action)) {}

    // Calls the function with a callback bound to this command's completion. Without a
    // function it does nothing, and the command never completes. When every copy of the
    // callback is dropped uncalled, the command lets its listeners go: nothing can raise
    // Completed any more.
    void Execute() override;

private:
    Action m_action;
};

}  // namespace varno
