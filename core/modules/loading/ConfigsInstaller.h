#pragma once
// Binds configuration assets in a container. C++ has no reflection, so an asset class that
// should be found under its own class and interfaces implements IBindableConfig (most do it
// with BindConfigAs<Self>); every asset is also bound under engine::ConfigAsset.
//
// Content form ("$type": "ConfigsInstaller"): { "m_configs": ["GameCoreConfig", ...] }, names
// of built-in resources. The optional resource "ConfigsInstaller" holds the game's globals.
#include "engine/assets/ConfigAsset.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

#include <memory>
#include <vector>

namespace varno {

class IBindableConfig {
public:
    virtual ~IBindableConfig() = default;
    virtual void BindSelf(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) = 0;
};

// Binds `self` (which is a T) under T and T's interfaces, and queues it for injection.
template <typename T>
void BindConfigAs(engine::DiContainer& container, const std::shared_ptr<engine::ConfigAsset>& self) {
    auto typed = std::dynamic_pointer_cast<T>(self);
    if (!typed) return;
    container.BindInterfacesAndSelfTo<T>().FromInstance(typed);
    container.QueueForInject(typed);
}

class ConfigsInstaller final : public engine::ConfigAsset, public engine::ScriptableObjectInstaller {
public:
    static constexpr std::string_view ResourceName = "ConfigsInstaller";
    static constexpr std::string_view AssetTypeName = "ConfigsInstaller";

    static void InstallBindings(engine::DiContainer& container,
                                const std::vector<std::shared_ptr<engine::ConfigAsset>>& configs);
    void InstallBindings() override { InstallBindings(Container(), m_configs); }

    const std::vector<std::shared_ptr<engine::ConfigAsset>>& Configs() const { return m_configs; }
    void SetConfigs(std::vector<std::shared_ptr<engine::ConfigAsset>> configs) { m_configs = std::move(configs); }
    void ReadValues(const engine::Json& values) override;

private:
    std::vector<std::shared_ptr<engine::ConfigAsset>> m_configs;
};

// Reads a member that names built-in resources (a name or a list of names).
std::vector<std::shared_ptr<engine::ConfigAsset>> ReadResourceList(const engine::Json& values, std::string_view member);

}  // namespace varno
