/*
 * Prepares the asset factory and the container for rewards; InstallBindings only forwards to the
 * static Install.
 */
#include "core/modules/rewards/RewardsInstaller.h"

#include "core/modules/rewards/RewardsAssetTypes.h"
#include "engine/di/DiContainer.h"

namespace varno {

void RewardsInstaller::Install(engine::DiContainer& container, std::shared_ptr<RewardsResourcesManager> manager) {
    RegisterRewardsAssetTypes();
    if (!manager) manager = std::make_shared<RewardsResourcesManager>();
    // The instance bound here is also the one queued, so users resolve the manager that gets
    // injected.
    container.Bind<RewardsResourcesManager>().FromInstance(manager);
    container.QueueForInject(manager);
}

}  // namespace varno
