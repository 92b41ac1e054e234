/*
 * Answers a repeated question from the stored picks, and otherwise draws a position from the queue
 * and saves the new state. Positions index the repeatable levels, not the authored list, so pick
 * translates them.
 */
#include "gamecore/levels/QueuedRepeatLevelsConfig.h"

namespace varno {

const LevelsConfigLevelConfig& QueuedRepeatLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfigLevelConfig>& levels) {
    const std::vector<std::size_t> repeatable = RepeatablePositions(levels, m_reportedNoRepeatable);
    if (repeatable.empty()) return NoLevel();
    const std::size_t count = repeatable.size();
    auto pick = [&](long long position) -> const LevelsConfigLevelConfig& {
        return levels[repeatable[WrapPosition(position, count)]];
    };

    RepeatPickState state = RepeatPickState::Load(KeyPrefix());
    // If level 12 was picked last at position 3, after position 1, then asking for 12 gives 3 and
    // asking for 11 gives 1; only 13 or more draws again.
    if (level == state.RemainingLevelLastLevel) return pick(state.RemainingLevelLastIndex);
    if (level < state.RemainingLevelLastLevel) return pick(state.RemainingLevelPrevIndex);

    std::optional<int> taken = TakeValid(state.RemainingLevels, level, count, state);
    if (!taken) {
        // Too many stale positions in a row: start over from a queue for the current list.
        state.RemainingLevels.clear();
        taken = TakeValid(state.RemainingLevels, level, count, state);
    }
    // The fallback 0 is valid because count is at least 1 here.
    const int position = taken.value_or(0);
    // The old last pick must move to previous before it is overwritten.
    state.RemainingLevelPrevIndex = state.RemainingLevelLastIndex;
    state.RemainingLevelLastIndex = position;
    state.RemainingLevelLastLevel = level;
    state.Save(KeyPrefix());
    return pick(position);
}

std::optional<int> QueuedRepeatLevelsConfig::TakeValid(std::deque<int>& queue, int level, std::size_t count,
                                                       const RepeatPickState& state) const {
    auto valid = [count](int position) { return position >= 0 && static_cast<std::size_t>(position) < count; };
    for (int i = 0; i < kMaxDequeues; ++i) {
        if (queue.empty()) queue = BuildQueue(level, count);
        if (queue.empty()) return std::nullopt;
        const int position = queue.front();
        queue.pop_front();
        if (!valid(position)) continue;
        std::optional<int> adjusted = AdjustPick(position, queue, state);
        // An adjusted position is checked again, and a rejected one uses up a try.
        if (adjusted && valid(*adjusted)) return adjusted;
    }
    return std::nullopt;
}

}  // namespace varno
