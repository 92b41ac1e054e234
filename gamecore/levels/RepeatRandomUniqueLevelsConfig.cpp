/*
 * Shuffles all positions into a queue and swaps out a draw that would repeat the last position.
 */
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"

#include "core/utils/ArrayExt.h"

namespace varno {

std::deque<int> RepeatRandomUniqueLevelsConfig::BuildQueue(int level, std::size_t count) const {
    std::vector<int> positions;
    for (std::size_t i = 0; i < count; ++i) positions.push_back(static_cast<int>(i));
    std::vector<int> shuffled = ArrayExt::Shuffle(positions, level);
    return std::deque<int>(shuffled.begin(), shuffled.end());
}

std::optional<int> RepeatRandomUniqueLevelsConfig::AdjustPick(int position, std::deque<int>& queue,
                                                              const RepeatPickState& state) const {
    // With last position 2, a drawn 2 and queue {0, 1}, 0 is returned and {1, 2} remains. An empty
    // queue offers no substitute, so the repeat stands.
    if (queue.empty() || position != state.RemainingLevelLastIndex) return position;
    queue.push_back(position);
    const int next = queue.front();
    queue.pop_front();
    return next;
}

}  // namespace varno
