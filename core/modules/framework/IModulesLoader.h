#pragma once
// What the module registry asks of module loading: whether a configured module may be shown,
// the commands that load modules, and unloading a module whose configuration says so when
// it hides. Module loading (core/modules/loading) implements it on top of the framework,
// so the framework itself never depends on how modules are configured or loaded.
#include "core/commands/AbstractCommand.h"
#include "core/modules/framework/BaseModule.h"

#include <memory>
#include <string>

namespace varno {

class Module;

class IModulesLoader {
public:
    virtual ~IModulesLoader() = default;

    // False when no configuration has that name or its check refuses these arguments.
    virtual bool CanShowModule(const std::string& moduleName, const BaseModule::ArgsPtr& args) const = 0;
    // Loads one module on demand; nullptr when no configuration has that name.
    virtual std::shared_ptr<AbstractCommand> GetModuleLoader(const std::string& moduleName) = 0;
    // Not executed: every data model's load, then every module configuration's load.
    virtual std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart) = 0;
    virtual void TryUnloadModule(Module& module) = 0;
};

}  // namespace varno
