#pragma once
// Registers the reward assets with ConfigAssetFactory, so content can create them by type
// name. Call once while the application starts (RewardsInstaller does), and in tests.
namespace varno {

void RegisterRewardsAssetTypes();

}  // namespace varno
