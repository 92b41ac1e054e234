/*
 * Registers the loader's two configuration classes with the global asset factory, testing each
 * name separately, so a class that is already known is skipped and the other is still added.
 */
#include "core/loading/LoadingAssetTypes.h"

#include "core/loading/CoreLoaderConfigs.h"
#include "core/loading/LoadingLogoConfig.h"
#include "engine/assets/ConfigAssetFactory.h"

namespace varno {

void RegisterLoadingAssetTypes() {
    auto& factory = engine::ConfigAssetFactory::Global();
    if (!factory.Contains(CoreLoaderConfigs::AssetTypeName)) factory.Register<CoreLoaderConfigs>(CoreLoaderConfigs::AssetTypeName);
    if (!factory.Contains(LoadingLogoConfig::AssetTypeName)) factory.Register<LoadingLogoConfig>(LoadingLogoConfig::AssetTypeName);
}

}  // namespace varno
