#pragma once
// The core loader's installer configuration asset, kept in the built-in resources under
// "CoreLoaderConfigs". It runs first among the application context's configuration assets
// (Order -100) and lists the service installer templates that the pre-install hook adds to
// the context's installer templates.
//
// Content form (resources/CoreLoaderConfigs.json):
//     { "$type": "CoreLoaderConfigs", "m_prefabInstallers": ["AnalyticsInstaller", ...] }
// Each entry names a registered object template (see InstallerObjectTemplate).
#include "core/commands/IOrder.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/di/Installer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varno {

class CoreLoaderConfigs final : public engine::ConfigAsset, public engine::ScriptableObjectInstaller, public IOrder {
public:
    static constexpr std::string_view ResourceName = "CoreLoaderConfigs";
    static constexpr std::string_view AssetTypeName = "CoreLoaderConfigs";

    // The asset from the built-in resources, or nullptr (logged) when there is none.
    static std::shared_ptr<CoreLoaderConfigs> Load();

    int Order() const override { return -100; }

    const std::vector<std::shared_ptr<engine::IInstallerTemplate>>& PrefabInstallers() const {
        return m_prefabInstallers;
    }
    // For assets made in code (the editor tooling fills the content form).
    void SetPrefabInstallers(std::vector<std::shared_ptr<engine::IInstallerTemplate>> installers) {
        m_prefabInstallers = std::move(installers);
    }

    // "m_prefabInstallers": template names, each with an optional order:
    // "Name" or { "name": "Name", "order": -100 }.
    void ReadValues(const engine::Json& values) override;

    // Binds this asset as an instance.
    void InstallBindings() override;

private:
    std::vector<std::shared_ptr<engine::IInstallerTemplate>> m_prefabInstallers;
};

}  // namespace varno
