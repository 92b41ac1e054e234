#pragma once
// A service that holds start-up until it is ready hands out its waiting command here.
#include "core/commands/AbstractCommand.h"

#include <memory>

namespace varno {

class IWaiter {
public:
    virtual ~IWaiter() = default;
    virtual std::shared_ptr<AbstractCommand> GetWaiter() = 0;
};

}  // namespace varno
