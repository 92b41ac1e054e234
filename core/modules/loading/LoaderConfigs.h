#pragma once
// The loader configuration of modules: an installer configuration asset in the built-in
// resources under "LoaderConfigs" that declares every module and names the main one.
// Installing it binds the module registry, each module's configuration assets and
// installer, and queues the module configurations for injection.
//
// Content form (resources/LoaderConfigs.json):
//     { "$type": "LoaderConfigs", "m_configs": ["GameCoreModuleConfig", "ShopModuleConfig"],
//       "m_mainModuleConfig": "GameCoreModuleConfig" }
// Entries name LoadingModuleConfig resources.
#include "core/commands/IOrder.h"
#include "core/modules/loading/LoadingModuleConfig.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/di/Installer.h"

#include <functional>
#include <memory>
#include <vector>

namespace varno {

class LoaderConfigs final : public engine::ConfigAsset, public engine::ScriptableObjectInstaller, public IOrder {
public:
    static constexpr std::string_view ResourceName = "LoaderConfigs";
    static constexpr std::string_view AssetTypeName = "LoaderConfigs";

    // The asset from the built-in resources, or nullptr (logged) when there is none.
    static std::shared_ptr<LoaderConfigs> Load();
    // Registers the asset classes of module loading with the configuration-asset factory.
    static void RegisterAssetTypes();
    // Adds the pre-install hook that puts this asset (and the optional "ConfigsInstaller")
    // among the application context's configuration installers; run once at start.
    static void ProjectContextRegistration();

    int Order() const override { return -50; }
    const std::vector<std::shared_ptr<LoadingModuleConfig>>& Configs() const { return m_configs; }
    void SetConfigs(std::vector<std::shared_ptr<LoadingModuleConfig>> configs) { m_configs = std::move(configs); }
    const std::shared_ptr<LoadingModuleConfig>& MainModuleConfig() const { return m_mainModuleConfig; }
    void SetMainModuleConfig(std::shared_ptr<LoadingModuleConfig> config) { m_mainModuleConfig = std::move(config); }

    // The last step of installing: MetaCoreInstaller unless replaced (tests bind their own).
    void SetMetaInstaller(std::function<void(engine::DiContainer&)> install) { m_metaInstaller = std::move(install); }

    void ReadValues(const engine::Json& values) override;
    void InstallBindings() override;

private:
    std::vector<std::shared_ptr<LoadingModuleConfig>> m_configs;
    std::shared_ptr<LoadingModuleConfig> m_mainModuleConfig;
    std::function<void(engine::DiContainer&)> m_metaInstaller;
};

}  // namespace varno
