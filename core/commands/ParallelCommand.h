#pragma once
// Starts all its children at once, in the order they were added, and completes with true
// when every one has succeeded. The first child that fails is logged with its name and
// makes the command complete with false at once; the others go on running. The failed
// child stays pending, so no success is reported afterwards, and each further failure is
// reported again in the same way.
#include "core/commands/MacroCommand.h"

#include <vector>

namespace varno {

class ParallelCommand : public MacroCommand {
public:
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual std::shared_ptr<ParallelCommand> Create();
    };

    ParallelCommand() = default;
    ~ParallelCommand() override;

    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

    // Children that have not succeeded yet (a failed one stays).
    std::size_t PendingCount() const { return m_commands.size(); }

private:
    struct Pending {
        std::shared_ptr<ICommand> command;
        engine::EventToken token = engine::kNoEventToken;
    };
    using PendingPtr = std::shared_ptr<Pending>;

    void OnChildCompleted(const PendingPtr& pending, bool result);

    std::vector<PendingPtr> m_commands;
};

}  // namespace varno
