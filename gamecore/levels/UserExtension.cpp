/*
 * Maps the profile's level and sublevel indexes to a level id, falling back to the first sublevel
 * when the sublevel index is out of range.
 */
#include "gamecore/levels/UserExtension.h"

#include "core/modules/model/User.h"
#include "gamecore/levels/LevelsConfig.h"

namespace varno {

std::string UserExtension::GetTargetLevelId(const User& user, LevelsConfig& levelsConfig) {
    const int levelIndex = user.Data().CurrentLevelIndex.Value();
    const int subLevel = user.Data().CurrentSubLevel.Value();
    const LevelsConfig::LevelConfig& entry = levelsConfig.GetLevelConfig(levelIndex);
    // Negative indexes take the fallback as well: with 3 sublevels, 0 to 2 are accepted, while 3
    // or -1 is logged.
    if (subLevel >= 0 && static_cast<std::size_t>(subLevel) < entry.SubLevels.size())
        return entry.SubLevels[static_cast<std::size_t>(subLevel)];
    engine::Log::Error("Can't start levelIndex({}) with subLevelIndex({}), because total sublevels {}", levelIndex,
                       subLevel, entry.SubLevels.size());
    return entry.SubLevels.empty() ? std::string() : entry.SubLevels.front();
}

}  // namespace varno
