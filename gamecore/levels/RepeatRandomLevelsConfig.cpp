#include "gamecore/levels/RepeatRandomLevelsConfig.h"

#include "core/utils/PredictableRandom.h"
#include "engine/math/Random.h"

namespace varno {

const LevelsConfigLevelConfig& RepeatRandomLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfigLevelConfig>& levels) {
    const std::vector<std::size_t> repeatable = RepeatablePositions(levels, m_reportedNoRepeatable);
    if (repeatable.empty()) return NoLevel();
    int position = 0;
    {
        // The scope restores the generator when it ends, also when the pick throws.
        PredictableRandom scope(level);
        position = engine::Random::Range(0, static_cast<int>(repeatable.size()));
    }
    return levels[repeatable[WrapPosition(position, repeatable.size())]];
}

}  // namespace varno
