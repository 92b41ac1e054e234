#include "core/commands/ActionCommand.h"

namespace varno {

namespace {

// What the function's completion callback shares between its copies. It holds the command,
// so whoever will call back keeps it alive; when the last copy goes away uncalled, nothing
// can complete the command any more, and its listeners are let go (a macro command waiting
// on it holds itself through them, and would otherwise never be freed).
struct Completion {
    Completion(ActionCommand* c, std::shared_ptr<ICommand> k) : command(c), keep(std::move(k)) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    ActionCommand* command;
    std::shared_ptr<ICommand> keep;
    bool reported = false;

    ~Completion() {
        if (!reported && keep) command->Completed.Clear();
    }
};

}  // namespace

std::shared_ptr<ActionCommand> ActionCommand::Factory::Create(Action action) {
    return std::make_shared<ActionCommand>(std::move(action));
}

void ActionCommand::Execute() {
    if (!m_action) return;
    auto completion = std::make_shared<Completion>(this, KeepAlive());
    m_action([completion](bool result) {
        completion->reported = true;
        completion->command->OnCompleted(result);
    });
}

}  // namespace varno
