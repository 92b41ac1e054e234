/*
 * Gives the show and hide operations their shared tools: making steps and sequences, asking
 * whether a module may show, and loading one. LoadModule goes from the content loader to the
 * registry and then to the module's assets, and reports through a callback that may run before it
 * returns.
 */
#include "core/modules/operations/ModuleOperation.h"

#include "core/modules/framework/ModulesController.h"
#include "engine/debug/Log.h"

namespace varno {

// The controller has to be initialised first, as Loader and Container are read from it; the
// declaration order in the header ensures that.
ModuleOperation::ModuleOperation(engine::DiContainer& container)
    : m_modulesController(container.Resolve<ModulesController>()),
      Loader(m_modulesController.Loader()),
      Container(m_modulesController.Container()),
      m_actionCommandFactory(container.Resolve<ActionCommand::Factory>()),
      m_sequenceCommandFactory(container.Resolve<SequenceCommand::Factory>()) {}

std::shared_ptr<ActionCommand> ModuleOperation::MakeStep(ActionCommand::Action action) const {
    return m_actionCommandFactory.Create(std::move(action));
}

std::shared_ptr<SequenceCommand> ModuleOperation::MakeSequence() const { return m_sequenceCommandFactory.Create(); }

bool ModuleOperation::IsCanShow(const std::string& moduleName, const BaseModule::ArgsPtr& args) const {
    return Loader.CanShowModule(moduleName, args);
}

void ModuleOperation::LoadModule(const std::string& moduleName, BaseModule::ArgsPtr args, LoadCallback callback) {
    std::shared_ptr<AbstractCommand> loader;
    if (Container.TryGetModule(moduleName)) {
        // A registered module gets a step that succeeds at once, so both cases continue in the
        // same completion handler.
        loader = MakeStep([](ActionCommand::CompletionCallback done) { done(true); });
    } else {
        loader = Loader.GetModuleLoader(moduleName);
        if (!loader) {
            engine::Log::Error("Module '{}' has no configuration: it cannot be loaded", moduleName);
            callback(false, nullptr);
            return;
        }
    }
    auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
    *token = loader->Completed.Subscribe(
        [this, moduleName, args, callback, token](ICommand& command, bool) mutable {
            command.Completed.Unsubscribe(*token);
            Module* module = nullptr;
            try {
                module = &Container.GetModule(moduleName);
            } catch (const KeyNotFoundError& error) {
                engine::Log::Error(error.what());
                callback(false, nullptr);
                return;
            }
            module->LoadAssets(std::move(args),
                               [callback](bool result, BaseModule& loaded) { callback(result, &loaded); });
        });
    loader->Execute();
}

}  // namespace varno
