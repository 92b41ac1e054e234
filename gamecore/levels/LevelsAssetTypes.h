#pragma once
// Registers the level configuration assets with ConfigAssetFactory, so content can create
// them by type name. Call once while the game core starts (and in tests).
namespace varno {

void RegisterLevelsAssetTypes();

}  // namespace varno
