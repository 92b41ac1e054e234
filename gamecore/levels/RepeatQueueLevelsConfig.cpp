/*
 * Picks a repeatable entry from the level index, then returns the first entry that shares its
 * LevelId.
 */
#include "gamecore/levels/RepeatQueueLevelsConfig.h"

namespace varno {

const LevelsConfigLevelConfig& RepeatQueueLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfigLevelConfig>& levels) {
    const std::vector<std::size_t> repeatable = RepeatablePositions(levels, m_reportedNoRepeatable);
    if (repeatable.empty()) return NoLevel();
    // Signed arithmetic lets a level below the list size give a negative offset; level 7 with 5
    // levels gives 2.
    const long long offset = static_cast<long long>(level) - static_cast<long long>(levels.size());
    const LevelsConfigLevelConfig& named = levels[repeatable[WrapPosition(offset, repeatable.size())]];
    for (const auto& entry : levels)
        if (entry.LevelId == named.LevelId) return entry;
    return named;
}

}  // namespace varno
