#pragma once
// The application-wide façade of the module registry: registration and removal of modules,
// their show and hide events, and the show, hide and unload requests.
#include "core/commands/AbstractCommand.h"
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/framework/ModulesContainer.h"
#include "core/modules/framework/IModulesLoader.h"
#include "engine/reactive/Event.h"

#include <map>
#include <memory>
#include <string>

namespace varno {

class ModulesController {
public:
    engine::Event<Module&> ModuleAddedEvent;
    engine::Event<Module&> ModuleRemoveEvent;
    engine::Event<Module&> OnModuleShowEvent;
    engine::Event<Module&> OnModuleHideEvent;

    void Inject(engine::DiContainer& container);

    ModulesContainer& Container() { return m_container; }
    IModulesLoader& Loader() { return *m_loader; }

    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart) { return m_loader->GetModulesLoader(onStart); }
    // None when the module has no configuration or its check refuses.
    std::shared_ptr<AbstractCommand> TryShowModule(const std::string& moduleName, BaseModule::ArgsPtr args = nullptr);
    // Throws KeyNotFoundError for a module that is not registered.
    std::shared_ptr<AbstractCommand> HideModule(const std::string& moduleName);
    std::shared_ptr<AbstractCommand> HideModule(Module& module);
    void RemoveModule(engine::DiContainer& container);
    void UnloadModule(Module& module) { m_loader->TryUnloadModule(module); }

    // Registers the module of a module's sub-container (its Registrator calls it).
    void AddModuleFromContainer(engine::DiContainer& container);

private:
    ModulesContainer m_container;
    IModulesLoader* m_loader = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    IShowModuleOperationFactory* m_showModuleOperationFactory = nullptr;
    IHideModuleOperationFactory* m_hideModuleOperationFactory = nullptr;
    std::map<Module*, engine::Subscription> m_subscribes;
};

}  // namespace varno
