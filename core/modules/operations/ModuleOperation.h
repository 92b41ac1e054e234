#pragma once
// ModuleOperation: the base of the show and hide operations. It reaches the registry and
// the loader through the modules controller and loads a module on demand.
#include "core/commands/ActionCommand.h"
#include "core/commands/SequenceCommand.h"
#include "core/modules/framework/BaseModule.h"
#include "core/modules/operations/Operation.h"
#include "engine/di/DiContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace varno {

class ModulesContainer;
class ModulesController;
class IModulesLoader;

class ModuleOperation : public Operation {
public:
    // The module, or none when it could not be loaded or found.
    using LoadCallback = std::function<void(bool result, BaseModule* module)>;

protected:
    explicit ModuleOperation(engine::DiContainer& container);

    // The module's configuration allows showing it with these arguments.
    bool IsCanShow(const std::string& moduleName, const BaseModule::ArgsPtr& args) const;
    // Loads the module's content unless it is registered, then the module's assets.
    void LoadModule(const std::string& moduleName, BaseModule::ArgsPtr args, LoadCallback callback);

    std::shared_ptr<ActionCommand> MakeStep(ActionCommand::Action action) const;
    std::shared_ptr<SequenceCommand> MakeSequence() const;

    ModulesController& m_modulesController;
    IModulesLoader& Loader;
    ModulesContainer& Container;
    ActionCommand::Factory& m_actionCommandFactory;
    SequenceCommand::Factory& m_sequenceCommandFactory;
};

}  // namespace varno
