/*
 * Fills a module's configuration from JSON and hands its parts to the container. ReadValues turns
 * the names of the installer, configs and validator into resource objects while it reads, so the
 * install and show methods work with objects instead of names. An absent member keeps the value
 * the configuration already had. Init, reached through Inject, queues the validator for an
 * injection of its own.
 */
#include "core/modules/loading/LoadingModuleConfig.h"

#include "core/modules/loading/ConfigsInstaller.h"
#include "core/modules/loading/ScriptableModuleInstaller.h"
#include "engine/assets/Resources.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

LoadingModuleConfig::LoadingModuleConfig() = default;
LoadingModuleConfig::~LoadingModuleConfig() = default;

void LoadingModuleConfig::InstallConfigs(engine::DiContainer& container) {
    ConfigsInstaller::InstallBindings(container, m_configs);
}

void LoadingModuleConfig::InstallBindings(engine::DiContainer& container) {
    if (m_installer) m_installer->InstallBindings(container);
}

bool LoadingModuleConfig::IsCanShow(const BaseModule::ArgsPtr& args) const {
    return !m_validator || m_validator->CanShow(args);
}

void LoadingModuleConfig::Init(engine::DiContainer& container) {
    container.QueueForInject(m_validator);
}

void LoadingModuleConfig::ReadValues(const engine::Json& values) {
    engine::ReadMember(values, "m_name", m_name);
    // The bits add up, so 6 means both LoadOnStart (2) and UnloadOnHide (4).
    int mode = static_cast<int>(m_loadMode);
    if (engine::ReadMember(values, "m_loadMode", mode)) m_loadMode = static_cast<Mode>(mode);
    if (values.contains("m_scenes")) {
        const auto& scenes = values["m_scenes"];
        if (!scenes.is_array()) throw engine::JsonError("Member 'm_scenes': expected an array");
        m_scenes.clear();
        for (const auto& entry : scenes) {
            SceneLoadingSettings settings;
            // A bare string is a scene name and keeps the default Additive mode. In an object,
            // "Single" must match exactly; other text gives Additive.
            if (entry.is_string()) {
                settings.m_name = entry.get<std::string>();
            } else {
                engine::ReadMember(entry, "m_name", settings.m_name);
                std::string loadMode;
                if (engine::ReadMember(entry, "m_mode", loadMode))
                    settings.m_mode = loadMode == "Single" ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive;
            }
            m_scenes.push_back(std::move(settings));
        }
    }
    if (values.contains("m_moduleRef")) {
        auto reference = engine::AssetReference::FromJson(values["m_moduleRef"]);
        // An empty GUID leaves the reference as it was, so a module without a template stays
        // without one.
        if (!reference.AssetGUID().empty()) m_moduleRef.emplace(reference.AssetGUID());
    }
    std::string installer;
    if (engine::ReadMember(values, "m_installer", installer)) {
        // A name that finds nothing throws here, because InstallBindings would silently skip a
        // null installer and the module's services would go unbound.
        m_installer = engine::Resources::Load<ScriptableModuleInstaller>(installer);
        if (!m_installer) throw engine::JsonError(fmt::format("Member 'm_installer': no installer '{}'", installer));
    }
    if (values.contains("m_configs")) m_configs = ReadResourceList(values, "m_configs");
    std::string validator;
    if (engine::ReadMember(values, "m_validator", validator)) {
        m_validator = engine::Resources::Load<ModuleShowValidator>(validator);
        if (!m_validator) throw engine::JsonError(fmt::format("Member 'm_validator': no validator '{}'", validator));
    }
}

}  // namespace varno
