#pragma once
// Base of every command: keeps the completed flag and raises Completed for subclasses.
#include "core/commands/ICommand.h"

namespace varno {

class AbstractCommand : public ICommand {
public:
    // True once the command has reported completion, whatever the result; it stays true.
    bool IsCompleted() const { return m_isCompleted; }

protected:
    // Sets the flag, then raises Completed. Each call raises it again: there is no guard
    // against a second report, and listeners stay subscribed.
    void OnCompleted(bool result);

    // A strong reference to this command when it is owned by a shared_ptr (none otherwise),
    // for callbacks that must keep it alive until they have run.
    std::shared_ptr<ICommand> KeepAlive();

private:
    bool m_isCompleted = false;
};

}  // namespace varno
