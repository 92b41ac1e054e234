/*
 * Looks up module configurations by name in LoaderConfigs and builds load commands from them. The
 * commands are returned unexecuted; running them is up to the caller. Unloading goes the other
 * way, from a module's type name back to its configuration, so the configured name must equal that
 * type name or the module stays loaded.
 */
#include "core/modules/loading/ModulesLoader.h"

#include "core/commands/ActionCommand.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"

#include "core/commands/MacroCommand.h"
#include "core/modules/framework/Module.h"
#include "core/modules/framework/ModuleContext.h"
#include "core/modules/loading/LoadModuleByConfigCommand.h"
#include "core/modules/loading/LoaderConfigs.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "core/modules/model/DataModel.h"
#include "core/storage/LoadDataCommand.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routines.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno {

namespace {
// The frame after a load completes, at its end: the loaded content has woken and started.
engine::Routine CallAtEndOfNextFrame(std::function<void()> call) {
    // The callable is taken by value, so it lives in the coroutine's frame and survives both
    // waits.
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    call();
}
}  // namespace

void ModulesLoader::Inject(engine::DiContainer& container) {
    m_container = &container;
    m_loaderConfigs = &container.Resolve<LoaderConfigs>();
    m_macroCommandsFactory = &container.Resolve<MacroCommandsFactory>();
}

bool ModulesLoader::CanShowModule(const std::string& moduleName, const BaseModule::ArgsPtr& args) const {
    const LoadingModuleConfig* config = GetLoadModuleConfig(moduleName);
    return config && config->IsCanShow(args);
}

LoadingModuleConfig* ModulesLoader::GetLoadModuleConfig(const std::string& moduleName) const {
    LoadingModuleConfig* found = nullptr;
    // The search goes on after a match in order to detect duplicates: a second "ShopModule" throws
    // instead of being hidden by the first.
    for (const auto& config : m_loaderConfigs->Configs()) {
        if (!config || config->Name() != moduleName) continue;
        if (found) throw std::logic_error(fmt::format("More than one module configuration is named '{}'", moduleName));
        found = config.get();
    }
    return found;
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModuleLoader(const std::string& moduleName, LoadedCallback callback) {
    LoadingModuleConfig* config = GetLoadModuleConfig(moduleName);
    if (!config) return nullptr;
    auto command = m_container->Resolve<LoadModuleByConfigCommand::Factory>().Create(*config, false);
    // The completion result is ignored, so the callback runs after a failed load as well. The raw
    // config pointer must stay valid until then, which means LoaderConfigs has to keep its list.
    command->Completed.Subscribe([config, callback](ICommand&, bool) {
        engine::Engine::Current().Get<engine::Routines>().Start(CallAtEndOfNextFrame([config, callback] {
            if (callback) callback(*config);
        }));
    });
    return command;
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModulesLoader(bool onStart) {
    // The sequence puts the data models first, then the profile line, then the modules, so that
    // modules load after the stored data. With 3 models and 2 configurations it holds 3 + 1 + 2 =
    // 6 commands.
    std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    auto& loadData = m_container->Resolve<LoadDataCommand::Factory>();
    auto models = m_container->ResolveAll<DataModel<>>();
    engine::Log::Info("Loading {} data models", models.size());
    for (auto* model : models) sequence->Add(loadData.Create(*model));
    sequence->Add(std::make_shared<ActionCommand>([container = m_container](ActionCommand::CompletionCallback done) {
        // Only the start-up line; a game without a player profile model has nothing to say.
        if (auto* user = container->TryResolve<User>())
            engine::Log::Info("Player profile: {}, {} coins, level index {}", user->JustCreate() ? "new" : "stored",
                              user->CoinsCount(), user->Data().CurrentLevelIndex.Value());
        // Reports completion even without a profile; otherwise the sequence would wait on this
        // step.
        done(true);
    }));
    auto& loadModule = m_container->Resolve<LoadModuleByConfigCommand::Factory>();
    // Configurations are not filtered by LoadOnStart here; each command is given the onStart flag
    // instead.
    for (const auto& config : m_loaderConfigs->Configs())
        if (config) sequence->Add(loadModule.Create(*config, onStart));
    return sequence;
}

void ModulesLoader::TryUnloadModule(Module& module) {
    LoadingModuleConfig* config = GetLoadModuleConfig(module.TypeName());
    // Modes 4 and 6 contain the UnloadOnHide bit and go on; 0 and 2 leave the content loaded.
    if (!config || !config->HasMode(LoadingModuleConfig::Mode::UnloadOnHide)) return;
    if (config->IsAssetRefValid()) {
        // The object made from the template is destroyed before its asset is released. A module
        // without a context still has the asset released.
        if (ModuleContext* context = module.Context()) engine::Destroy(&context->gameObject());
        config->ModuleRef()->ReleaseAsset();
    }
    auto& scenes = engine::Engine::Current().Get<engine::SceneManager>();
    for (const auto& scene : config->Scenes()) scenes.UnloadSceneAsync(scene.m_name);
}

}  // namespace varno
