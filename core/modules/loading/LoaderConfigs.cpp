/*
 * Loads the list of module configurations and installs the module system in the project container.
 * A handler on the project context's pre-install event adds this asset and the optional globals to
 * the context's installers. When this installer runs, it binds the controller, its registry and
 * the loader, then lets the configurations add their bindings, and ends with the meta installer.
 */
#include "core/modules/loading/LoaderConfigs.h"

#include "core/commands/OrderRule.h"
#include "core/modules/framework/ModulesContainer.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/loading/ModulesLoader.h"
#include "core/modules/loading/ConfigsInstaller.h"
#include "core/modules/loading/MetaCoreInstaller.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

void LoaderConfigs::RegisterAssetTypes() {
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<LoaderConfigs>(AssetTypeName);
    factory.Register<LoadingModuleConfig>(LoadingModuleConfig::AssetTypeName);
    factory.Register<ConfigsInstaller>(ConfigsInstaller::AssetTypeName);
}

std::shared_ptr<LoaderConfigs> LoaderConfigs::Load() {
    // The types must be known first: reading this resource loads LoadingModuleConfig resources in
    // turn, through ReadValues.
    RegisterAssetTypes();
    auto configs = engine::Resources::Load<LoaderConfigs>(ResourceName);
    if (!configs) engine::Log::Error("Resource '{}' not found", ResourceName);
    return configs;
}

void LoaderConfigs::ProjectContextRegistration() {
    // Nothing is loaded here, only when a project context raises the event, so this must be called
    // before that context installs.
    engine::ProjectContext::PreInstall().Subscribe([](engine::ProjectContext& context) {
        auto installers = context.ScriptableObjectInstallers();
        // A missing LoaderConfigs is logged by Load() and left out, while missing globals are
        // passed over silently. Front and back are only starting positions, as SortByOrder runs
        // over the whole list afterwards.
        if (auto configs = Load()) installers.insert(installers.begin(), configs);
        if (auto globals = engine::Resources::Load<ConfigsInstaller>(ConfigsInstaller::ResourceName))
            installers.push_back(globals);
        SortByOrder(installers);
        context.SetScriptableObjectInstallers(std::move(installers));
    });
}

void LoaderConfigs::ReadValues(const engine::Json& values) {
    auto readConfig = [](const engine::Json& name) {
        if (!name.is_string()) throw engine::JsonError("Module configurations are named by resource names");
        auto config = engine::Resources::Load<LoadingModuleConfig>(name.get<std::string>());
        if (!config)
            throw engine::JsonError(fmt::format("No module configuration '{}'", name.get<std::string>()));
        return config;
    };
    // An absent member keeps the current list; an array, even an empty one, replaces it.
    if (auto it = values.find("m_configs"); it != values.end()) {
        if (!it->is_array()) throw engine::JsonError("Member 'm_configs': expected an array");
        m_configs.clear();
        for (const auto& name : *it) m_configs.push_back(readConfig(name));
    }
    if (auto it = values.find("m_mainModuleConfig"); it != values.end() && !it->is_null()) {
        // The main module is one of the listed configurations when it names one of them.
        auto main = readConfig(*it);
        // Matching by name swaps the separately read object for the listed one. With A and B
        // listed and B as main, m_mainModuleConfig points to the list's own B; a main module that
        // is not listed keeps the object read here.
        for (const auto& config : m_configs)
            if (config->Name() == main->Name()) main = config;
        m_mainModuleConfig = std::move(main);
    }
}

void LoaderConfigs::InstallBindings() {
    engine::DiContainer& container = Container();
    container.Bind<LoaderConfigs>().FromInstance(*this);
    container.Bind<ModulesController>().AsSingle();
    container.Bind<ModulesContainer>().FromMethod([](engine::DiContainer& c) {
        // The registry is the controller's own: one instance for every user.
        ModulesController& controller = c.Resolve<ModulesController>();
        // The empty deleter is needed because the registry is a member of the controller: this
        // pointer must not destroy it when the last user lets go.
        return std::shared_ptr<ModulesContainer>(&controller.Container(), [](ModulesContainer*) {});
    }).AsSingle();
    container.BindInterfacesAndSelfTo<ModulesLoader>().AsSingle();
    // Separate passes, so that every module's configs are installed before the first module's
    // bindings. For A and B the order is A's configs, B's configs, A's bindings, B's bindings,
    // which lets A's bindings rely on B's configs.
    for (const auto& config : m_configs) config->InstallConfigs(container);
    for (const auto& config : m_configs) config->InstallBindings(container);
    for (const auto& config : m_configs) container.QueueForInject(config);
    // A custom installer replaces the default one rather than adding to it; either runs after all
    // module bindings are in place.
    if (m_metaInstaller) m_metaInstaller(container);
    else MetaCoreInstaller::InstallBindings(container);
}

}  // namespace varno
