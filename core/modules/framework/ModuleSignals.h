#pragma once
// Signals fired on the bus when a module show or hide operation starts, and the factories
// that make those operations. The operations themselves (loading panel, content loading,
// asset loading) are plugged in through the factories.
#include "core/commands/AbstractCommand.h"
#include "core/modules/framework/BaseModule.h"

#include <memory>
#include <string>

namespace varno {

struct ShowModuleSignal {
    std::shared_ptr<AbstractCommand> Operation;
    std::string ModuleName;
};

struct HideModuleSignal {
    std::shared_ptr<AbstractCommand> Operation;
    std::string ModuleName;
};

class IShowModuleOperationFactory {
public:
    virtual ~IShowModuleOperationFactory() = default;
    virtual std::shared_ptr<AbstractCommand> Create(const std::string& moduleName, BaseModule::ArgsPtr args) = 0;
};

class IHideModuleOperationFactory {
public:
    virtual ~IHideModuleOperationFactory() = default;
    virtual std::shared_ptr<AbstractCommand> Create(Module& module) = 0;
};

}  // namespace varno
