#pragma once
// The command contract: an asynchronous step that is started once with Execute and later
// raises Completed with itself and a success flag. Every asynchronous step of start-up,
// module, panel, data and sound handling is one.
//
// Commands are held by std::shared_ptr. A running command is kept alive by what it waits
// on (its completion callback, the macro command it belongs to), so a caller may execute a
// command and let go of it.
#include "engine/reactive/Event.h"

#include <memory>
#include <string>

namespace varno {

class ICommand : public std::enable_shared_from_this<ICommand> {
public:
    using CompletedEvent = engine::Event<ICommand&, bool>;

    ICommand() = default;
    ICommand(const ICommand&) = delete;
    ICommand& operator=(const ICommand&) = delete;
    virtual ~ICommand() = default;

    // Raised with (this command, true on success) when it has finished.
    CompletedEvent Completed;

    virtual void Execute() = 0;

    // The command's name in log lines; its class name unless a subclass says better.
    virtual std::string ToString() const;
};

}  // namespace varno
