/*
 * Ties the module registry to the show and hide operations and to the controller's events. A show
 * or hide request gets an operation from its factory, executes it and then fires a signal carrying
 * it. Registration stores the module found in a sub-container and relays changes of its showed
 * state as events until the module is removed. Inject has to run before any show or hide request,
 * since the loader, the bus and the factories are null until then.
 */
#include "core/modules/framework/ModulesController.h"

#include "core/modules/framework/Registrator.h"
#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <functional>

namespace varno {

void ModulesController::Inject(engine::DiContainer& container) {
    m_loader = &container.Resolve<IModulesLoader>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
    m_showModuleOperationFactory = &container.Resolve<IShowModuleOperationFactory>();
    m_hideModuleOperationFactory = &container.Resolve<IHideModuleOperationFactory>();
}

std::shared_ptr<AbstractCommand> ModulesController::TryShowModule(const std::string& moduleName,
                                                                  BaseModule::ArgsPtr args) {
    // The loader decides before anything is created, so a refusal produces neither an operation
    // nor a signal.
    if (!m_loader->CanShowModule(moduleName, args)) return nullptr;
    auto operation = m_showModuleOperationFactory->Create(moduleName, args);
    operation->Execute();
    // Fired after Execute(), so a subscriber receives an operation that has already been started
    // and may even be complete.
    m_signalBus->Fire(ShowModuleSignal{operation, moduleName});
    return operation;
}

std::shared_ptr<AbstractCommand> ModulesController::HideModule(const std::string& moduleName) {
    return HideModule(m_container.GetModule(moduleName));
}

std::shared_ptr<AbstractCommand> ModulesController::HideModule(Module& module) {
    auto operation = m_hideModuleOperationFactory->Create(module);
    operation->Execute();
    m_signalBus->Fire(HideModuleSignal{operation, module.TypeName()});
    return operation;
}

void ModulesController::AddModuleFromContainer(engine::DiContainer& container) {
    std::vector<Module*> modules = container.ResolveAll<Module>();
    if (modules.empty()) {
        engine::Log::Error("Found no module for {}", std::hash<const void*>{}(&container));
        return;
    }
    // More than one module is logged but not refused: the first one resolved is registered and the
    // others are left out. Two modules printing as A and B are listed as "A, B".
    if (modules.size() > 1) {
        std::string names;
        for (auto* module : modules) names += (names.empty() ? "" : ", ") + module->ToString();
        engine::Log::Error("Found many modules for " + std::to_string(std::hash<const void*>{}(&container)) +
                           " that: " + names);
    }
    Module& module = *modules.front();
    varno::Container record;
    record.Module = &module;
    // A module whose content has no parts beside the module itself binds no part list.
    if (auto* parts = container.TryResolve<ModuleParts>()) {
        // View and Ui are filled independently, each by the first part that yields one; later
        // parts don't replace them, and a single part may supply both.
        for (auto* part : parts->Parts) {
            if (!record.View) record.View = part->AsView();
            if (!record.Ui) record.Ui = part->AsUi();
        }
    }
    // Stored before the subscription and the event: a duplicate throws here with nothing
    // subscribed, and listeners of ModuleAddedEvent can already look the module up.
    m_container.AddModuleFromContainer(container, record);
    m_subscribes[&module] = module.IsShowed().Subscribe(
        [this, &module](const bool& showed) {
            if (showed) OnModuleShowEvent.Invoke(module);
            else OnModuleHideEvent.Invoke(module);
        },
        false);
    ModuleAddedEvent.Invoke(module);
}

void ModulesController::RemoveModule(engine::DiContainer& container) {
    Module& module = m_container.GetModule(container);
    // Raised while the module is still registered and subscribed, so listeners can still reach its
    // record. A container without a registered module has thrown on the line above.
    ModuleRemoveEvent.Invoke(module);
    if (auto it = m_subscribes.find(&module); it != m_subscribes.end()) {
        // The handler holds a reference to the module, so it must not outlive the registration.
        it->second.Dispose();
        m_subscribes.erase(it);
    }
    m_container.RemoveModule(module);
}

}  // namespace varno
