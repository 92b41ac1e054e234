/*
 * Builds a two-part shuffled queue and answers single-level lists before the base class's queue
 * logic runs.
 */
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"

#include "core/utils/ArrayExt.h"

#include <cmath>

namespace varno {

const LevelsConfigLevelConfig& RepeatRandomHalfLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfigLevelConfig>& levels) {
    // Tests the whole list, not only its repeatable entries.
    if (levels.size() == 1) return levels.front();
    return QueuedRepeatLevelsConfig::GetRepeatLevel(level, levels);
}

std::deque<int> RepeatRandomHalfLevelsConfig::BuildQueue(int level, std::size_t count) const {
    const int a = static_cast<int>(count);
    // Rounding up gives the first half the extra position: count 5 makes b 3, so 0..2 are shuffled
    // ahead of 3..4.
    const int b = a <= 1 ? 1 : static_cast<int>(std::ceil(a * 0.5));
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < b; ++i) first.push_back(i);
    for (int i = b; i < a; ++i) second.push_back(i);
    std::deque<int> queue;
    for (int position : ArrayExt::Shuffle(first, level)) queue.push_back(position);
    for (int position : ArrayExt::Shuffle(second, level)) queue.push_back(position);
    return queue;
}

}  // namespace varno
