#pragma once
// Hands out the start-up sequence of the service waiters.
#include "core/commands/AbstractCommand.h"

#include <memory>

namespace varno {

class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    // The sequence of every bound waiter in ascending order; built on the first call, the
    // same object on every later one (already executed, perhaps already completed).
    virtual std::shared_ptr<AbstractCommand> GetWaitersLoader() = 0;
};

}  // namespace varno
