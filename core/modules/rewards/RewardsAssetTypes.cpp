/*
 * Ties the type names used in "$type" to the reward asset classes in the global factory.
 * ReadAssetReference creates inline objects from that factory, so this must run before such
 * content is read.
 */
#include "core/modules/rewards/RewardsAssetTypes.h"

#include "core/modules/rewards/CoinsRewardConfig.h"
#include "core/modules/rewards/RewardsResources.h"
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "engine/assets/ConfigAssetFactory.h"

namespace varno {

void RegisterRewardsAssetTypes() {
    auto& factory = engine::ConfigAssetFactory::Global();
    factory.Register<CoinsRewardConfig>(CoinsRewardConfig::AssetTypeName);
    factory.Register<RewardsResources>(RewardsResources::AssetTypeName);
    factory.Register<RewardsResourcesManager>(RewardsResourcesManager::AssetTypeName);
}

}  // namespace varno
