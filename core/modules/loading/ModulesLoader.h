#pragma once
// Finds module configurations and makes their load commands; unloads modules whose
// configuration says so when they hide.
#include "core/commands/AbstractCommand.h"
#include "core/commands/MacroCommandsFactory.h"
#include "core/modules/framework/IModulesLoader.h"
#include "engine/di/DiContainer.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace varno {

class LoaderConfigs;
class LoadingModuleConfig;
class LoadModuleByConfigCommand;
class Module;

class ModulesLoader final : public IModulesLoader {
public:
    using Interfaces = std::tuple<IModulesLoader>;
    using LoadedCallback = std::function<void(LoadingModuleConfig&)>;

    void Inject(engine::DiContainer& container);

    // None when no configuration has that name; throws std::logic_error for two.
    LoadingModuleConfig* GetLoadModuleConfig(const std::string& moduleName) const;
    bool CanShowModule(const std::string& moduleName, const BaseModule::ArgsPtr& args) const override;
    std::shared_ptr<AbstractCommand> GetModuleLoader(const std::string& moduleName) override {
        return GetModuleLoader(moduleName, {});
    }
    // Loads on demand; the callback runs at the end of the frame after the load completes.
    // nullptr when no configuration has that name.
    std::shared_ptr<AbstractCommand> GetModuleLoader(const std::string& moduleName, LoadedCallback callback);
    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart) override;
    void TryUnloadModule(Module& module) override;

private:
    engine::DiContainer* m_container = nullptr;
    LoaderConfigs* m_loaderConfigs = nullptr;
    MacroCommandsFactory* m_macroCommandsFactory = nullptr;
};

}  // namespace varno
