/*
 * Turns the registered modules into console buttons that show them by name. Injection finds the
 * module controller, subscribes to modules coming and going, and registers with the console; each
 * such event asks for the option list to be built again.
 */
#include "game/debug/ModuleDebugShow.h"

#include "core/modules/framework/ModulesController.h"
#include "engine/console/DebugConsole.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Engine.h"

namespace zaffle {

void ModuleDebugShow::Inject(engine::DiContainer& container) {
    m_modulesController = container.TryResolve<varno::ModulesController>();
    if (m_modulesController) {
        m_added = m_modulesController->ModuleAddedEvent.SubscribeScoped([this](varno::Module&) { NotifyOptionsChanged(); });
        m_removed =
            m_modulesController->ModuleRemoveEvent.SubscribeScoped([this](varno::Module&) { NotifyOptionsChanged(); });
    }
    // Happens even without a module controller, in which case the list is simply empty.
    engine::Engine::Current().Get<engine::DebugConsole>().AddOptionContainer(*this);
}

std::vector<engine::DebugOption> ModuleDebugShow::Options() {
    std::vector<engine::DebugOption> options;
    if (!m_modulesController) return options;
    for (varno::Module* module : m_modulesController->Container().GetModulesRealisation<varno::Module>()) {
        std::string name = module->TypeName();
        // The button holds a copy of the name instead of the module pointer, so a press after the
        // module has left looks it up afresh and logs a refusal.
        options.push_back(engine::DebugOption::Button(std::string(kCategory), name, [this, name] {
            if (!m_modulesController->TryShowModule(name))
                engine::Log::Info("ModuleDebugShow: module '{}' cannot be shown", name);
        }));
    }
    return options;
}

}  // namespace zaffle
