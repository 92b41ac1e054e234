#include "core/commands/AbstractCommand.h"

namespace varno {

void AbstractCommand::OnCompleted(bool result) {
    // A listener may drop the last outside reference (a macro command letting go of its
    // finished child); the raise finishes on a live object.
    auto keep = KeepAlive();
    m_isCompleted = true;
    if (Completed.HasListeners()) Completed.Invoke(*this, result);
}

std::shared_ptr<ICommand> AbstractCommand::KeepAlive() { return weak_from_this().lock(); }

}  // namespace varno
