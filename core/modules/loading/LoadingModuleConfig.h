#pragma once
// The declaration of one module: its name (the module class name), when it loads and
// unloads, what makes up its content (scenes, or an object template), its installer,
// its configuration assets and its show check.
//
// Content form (a configuration asset, "$type": "LoadingModuleConfig"):
//     { "m_name": "ShopModule", "m_loadMode": 4,
//       "m_scenes": [ { "m_name": "Shop", "m_mode": "Additive" } ],
//       "m_moduleRef": "0123456789abcdef0123456789abcdef",
//       "m_installer": "ShopInstaller", "m_configs": ["ShopConfig"], "m_validator": "ShopValidator" }
// m_installer, m_configs and m_validator name built-in resources.
#include "core/addressables/ModuleAssetReference.h"
#include "core/modules/loading/PrefabModuleInstaller.h"
#include "core/modules/framework/BaseModule.h"
#include "core/modules/framework/ModuleShowValidator.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varno {

class ScriptableModuleInstaller;

struct SceneLoadingSettings {
    std::string m_name;
    engine::LoadSceneMode m_mode = engine::LoadSceneMode::Additive;
};

class LoadingModuleConfig : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "LoadingModuleConfig";

    enum class Mode : std::int32_t { None = 0, LoadOnStart = 2, UnloadOnHide = 4, All = 6 };

    LoadingModuleConfig();
    ~LoadingModuleConfig() override;

    // The module's name (not the asset's name).
    const std::string& Name() const { return m_name; }
    void SetModuleName(std::string name) { m_name = std::move(name); }
    Mode LoadMode() const { return m_loadMode; }
    void SetLoadMode(Mode mode) { m_loadMode = mode; }
    bool HasMode(Mode flag) const {
        return (static_cast<std::int32_t>(m_loadMode) & static_cast<std::int32_t>(flag)) != 0;
    }
    bool LoadOnStart() const { return HasMode(Mode::LoadOnStart); }
    virtual const std::vector<SceneLoadingSettings>& Scenes() const { return m_scenes; }
    void SetScenes(std::vector<SceneLoadingSettings> scenes) { m_scenes = std::move(scenes); }
    const std::optional<ModuleAssetReference>& ModuleRef() const { return m_moduleRef; }
    std::optional<ModuleAssetReference>& ModuleRef() { return m_moduleRef; }
    void SetModuleRef(std::optional<ModuleAssetReference> reference) { m_moduleRef = std::move(reference); }
    bool IsAssetRefValid() const { return m_moduleRef && m_moduleRef->RuntimeKeyIsValid(); }
    const std::shared_ptr<ScriptableModuleInstaller>& Installer() const { return m_installer; }
    void SetInstaller(std::shared_ptr<ScriptableModuleInstaller> installer) { m_installer = std::move(installer); }
    const std::vector<std::shared_ptr<engine::ConfigAsset>>& Configs() const { return m_configs; }
    void SetConfigs(std::vector<std::shared_ptr<engine::ConfigAsset>> configs) { m_configs = std::move(configs); }
    const std::shared_ptr<ModuleShowValidator>& Validator() const { return m_validator; }
    void SetValidator(std::shared_ptr<ModuleShowValidator> validator) { m_validator = std::move(validator); }

    void InstallConfigs(engine::DiContainer& container);
    void InstallBindings(engine::DiContainer& container);
    // No check: allowed.
    bool IsCanShow(const BaseModule::ArgsPtr& args) const;
    // Run after injection (the container calls Inject, which calls it).
    virtual void Init(engine::DiContainer& container);
    void Inject(engine::DiContainer& container) { Init(container); }

    void ReadValues(const engine::Json& values) override;

private:
    std::string m_name = "ModuleName";
    Mode m_loadMode = Mode::UnloadOnHide;
    std::vector<SceneLoadingSettings> m_scenes;
    std::optional<ModuleAssetReference> m_moduleRef;
    std::shared_ptr<ScriptableModuleInstaller> m_installer;
    std::vector<std::shared_ptr<engine::ConfigAsset>> m_configs;
    std::shared_ptr<ModuleShowValidator> m_validator;
};

}  // namespace varno
