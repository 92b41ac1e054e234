#pragma once
// UIInstaller: declares the panel signals (optional subscribers), binds the UI settings
// and makes the loading awaiter eagerly, so it sees the first loading panel shown.
// Needs the signal bus installed first (SignalBusInstaller).
#include "core/ui/CoreUIConfig.h"
#include "engine/di/Installer.h"

#include <memory>

namespace varno {

class UIInstaller : public engine::Installer {
public:
    // Without a config the defaults are bound.
    explicit UIInstaller(std::shared_ptr<CoreUIConfig> config = nullptr) : m_config(std::move(config)) {}
    static void Install(engine::DiContainer& container, std::shared_ptr<CoreUIConfig> config = nullptr);
    void InstallBindings() override { Install(Container(), m_config); }

private:
    std::shared_ptr<CoreUIConfig> m_config;
};

}  // namespace varno
