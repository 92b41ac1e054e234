/*
 * Shared helpers of the repeat picks: they list the candidates, supply an entry when there are
 * none, and wrap positions.
 */
#include "gamecore/levels/RepeatLevelsConfig.h"

#include "engine/debug/Log.h"

namespace varno {

std::vector<std::size_t> RepeatablePositions(const std::vector<LevelsConfigLevelConfig>& levels, bool& reported) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].RepeatLevel) positions.push_back(i);
    if (positions.empty() && !levels.empty()) {
        // The flag belongs to the caller, so each configuration object logs this once.
        if (!reported) {
            engine::Log::Error(
                "Levels config error: none of the {} levels is marked repeat_level, so levels past the end of the "
                "list cannot be chosen; every level is replayed instead",
                levels.size());
            reported = true;
        }
        for (std::size_t i = 0; i < levels.size(); ++i) positions.push_back(i);
    }
    return positions;
}

const LevelsConfigLevelConfig& NoLevel() {
    // Static, so the returned reference stays valid after the call.
    static const LevelsConfigLevelConfig empty{};
    return empty;
}

std::size_t WrapPosition(long long position, std::size_t count) {
    const auto n = static_cast<long long>(count);
    // The remainder keeps the sign of position, hence the added n: for -1 and 3, -1 + 3 = 2.
    return static_cast<std::size_t>(((position % n) + n) % n);
}

}  // namespace varno
