#pragma once
// RewardsInstaller: registers the reward asset types and binds the application's one
// RewardsResourcesManager, queued for injection so it and its resources get the asset
// provider once the container is installed.
//
//   RewardsInstaller::Install(container, Resources::Load<RewardsResourcesManager>("RewardsResourcesManager"));
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "engine/di/Installer.h"

#include <memory>

namespace varno {

class RewardsInstaller : public engine::Installer {
public:
    // Without a manager an empty one is bound (rewards can still be added in code).
    explicit RewardsInstaller(std::shared_ptr<RewardsResourcesManager> manager = nullptr)
        : m_manager(std::move(manager)) {}
    static void Install(engine::DiContainer& container, std::shared_ptr<RewardsResourcesManager> manager = nullptr);
    void InstallBindings() override { Install(Container(), m_manager); }

private:
    std::shared_ptr<RewardsResourcesManager> m_manager;
};

}  // namespace varno
