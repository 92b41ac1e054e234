#pragma once
// Runs its children one after another in the order they were added. A child that fails
// stops the sequence: the error is logged with the child's name, the sequence completes
// with false and the children still queued never run. The queue is consumed as it runs,
// so a sequence runs once. Children that complete inside their own Execute let the
// sequence go on at once, within the same call, without nesting deeper per child.
#include "core/commands/MacroCommand.h"

#include <deque>

namespace varno {

class SequenceCommand : public MacroCommand {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual std::shared_ptr<SequenceCommand> Create();
    };

    SequenceCommand() = default;
    ~SequenceCommand() override;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

    // Children not started yet.
    std::size_t QueuedCount() const { return m_commands.size(); }

private:
    void RunNext();
    void OnChildCompleted(ICommand& child, bool result);

    std::deque<std::shared_ptr<ICommand>> m_commands;
    std::shared_ptr<ICommand> m_current;
    engine::EventToken m_currentToken = engine::kNoEventToken;
    bool m_advancing = false;         // RunNext's loop is on the stack
    bool m_advanceRequested = false;  // a child completed inside that loop
};

}  // namespace varno
