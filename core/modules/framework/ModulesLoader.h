#pragma once
// Finds module configurations and makes their load commands; unloads modules whose
// configuration says so when they hide.
#include "core/commands/AbstractCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "engine/di/DiContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace varno {

class LoaderConfigs;
class LoadingModuleConfig;
class LoadModuleByConfigCommand;
class Module;

class ModulesLoader {
public:
    using LoadedCallback = std::function<void(LoadingModuleConfig&)>;

    void Inject(engine::DiContainer& container);

    // None when no configuration has that name; throws std::logic_error for two.
    LoadingModuleConfig* GetLoadModuleConfig(const std::string& moduleName) const;
    // Loads on demand; the callback runs at the end of the frame after the load completes.
    // nullptr when no configuration has that name.
    std::shared_ptr<AbstractCommand> GetModuleLoader(const std::string& moduleName, LoadedCallback callback = {});
    // Not executed: every data model's load, then every module configuration's load.
    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart);
    void TryUnloadModule(Module& module);

private:
    engine::DiContainer* m_container = nullptr;
    LoaderConfigs* m_loaderConfigs = nullptr;
    MacroCommandsFactory* m_macroCommandsFactory = nullptr;
};

}  // namespace varno
