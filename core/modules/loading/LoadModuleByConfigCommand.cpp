/*
 * Turns a configuration into a sequence of load commands and completes with that sequence's
 * result. What goes into the sequence is chosen at execution, not at construction. Inject has to
 * come first, because the child commands are made by factories resolved from the container.
 */
#include "core/modules/loading/LoadModuleByConfigCommand.h"

#include "core/commands/MacroCommand.h"
#include "core/modules/loading/LoadModulePrefabCommand.h"
#include "core/modules/loading/LoadModuleSceneCommand.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "engine/debug/Log.h"

namespace varno {

void LoadModuleByConfigCommand::Inject(engine::DiContainer& container) { m_container = &container; }

std::string LoadModuleByConfigCommand::ToString() const { return "LoadModuleByConfigCommand " + m_config->Name(); }

void LoadModuleByConfigCommand::Execute() {
    // Only the start-up pass honours the flag: with m_onStart true and LoadOnStart() false the
    // command reports success at once, while with m_onStart false the module loads whatever the
    // flag says.
    if (m_onStart && !m_config->LoadOnStart()) {
        OnCompleted(true);
        return;
    }
    if (!m_container) {
        engine::Log::Error("{}: made outside a container, it cannot load the module", ToString());
        OnCompleted(false);
        return;
    }
    std::shared_ptr<MacroCommand> sequence =
        m_container->Resolve<MacroCommandsFactory>().Create(MacroCommandType::Sequence);
    if (m_config->IsAssetRefValid()) {
        sequence->Add(m_container->Resolve<LoadModulePrefabCommand::Factory>().Create(*m_config->ModuleRef()));
    } else {
        auto& scenes = m_container->Resolve<LoadModuleSceneCommand::Factory>();
        for (const auto& settings : m_config->Scenes()) sequence->Add(scenes.Create(settings));
    }
    auto keepAlive = KeepAlive();
    // Subscribed before Execute(), since the sequence can finish inside that call, for instance
    // when the template is already loaded. The captured keepAlive holds this command until the
    // handler is released.
    sequence->Completed.Subscribe([this, keepAlive](ICommand&, bool result) { OnCompleted(result); });
    sequence->Execute();
}

}  // namespace varno
