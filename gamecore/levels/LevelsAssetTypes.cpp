/*
 * Binds each level asset class to its type name in the global factory. LevelsConfig creates an
 * inline repeat strategy through that same factory, from the "$type" of its content, so this has
 * to run before such content is read.
 */
#include "gamecore/levels/LevelsAssetTypes.h"

#include "engine/assets/ConfigAssetFactory.h"
#include "gamecore/levels/LevelConfig.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/levels/RepeatQueueLevelsConfig.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"

namespace varno {

void RegisterLevelsAssetTypes() {
    auto& factory = engine::ConfigAssetFactory::Global();
    // A new asset class needs its own line here before content can name it; each name comes from
    // the class's AssetTypeName.
    factory.Register<LevelConfig>(LevelConfig::AssetTypeName);
    factory.Register<LevelsConfig>(LevelsConfig::AssetTypeName);
    factory.Register<LevelsConfigAddressable>(LevelsConfigAddressable::AssetTypeName);
    factory.Register<RepeatQueueLevelsConfig>(RepeatQueueLevelsConfig::AssetTypeName);
    factory.Register<RepeatRandomLevelsConfig>(RepeatRandomLevelsConfig::AssetTypeName);
    factory.Register<RepeatRandomHalfLevelsConfig>(RepeatRandomHalfLevelsConfig::AssetTypeName);
    factory.Register<RepeatRandomUniqueLevelsConfig>(RepeatRandomUniqueLevelsConfig::AssetTypeName);
}

}  // namespace varno
