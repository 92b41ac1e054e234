#include "core/commands/ActionCommand.h"

namespace varno {

std::shared_ptr<ActionCommand> ActionCommand::Factory::Create(Action action) {
    return std::make_shared<ActionCommand>(std::move(action));
}

void ActionCommand::Execute() {
    if (!m_action) return;
    // The callback holds the command, so whoever will call back keeps it alive.
    m_action([this, keep = KeepAlive()](bool result) { OnCompleted(result); });
}

}  // namespace varno
