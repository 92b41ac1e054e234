#pragma once
// Replays every repeatable level once in a shuffled order, reshuffles when all have been
// played, and never plays the same level twice in a row across a reshuffle. State under the
// "rrulc." preference keys.
#include "gamecore/levels/QueuedRepeatLevelsConfig.h"

namespace varno {

class RepeatRandomUniqueLevelsConfig final : public QueuedRepeatLevelsConfig {
public:
    static constexpr std::string_view AssetTypeName = "RepeatRandomUniqueLevelsConfig";
    static constexpr std::string_view Prefix = "rrulc.";

    std::string_view KeyPrefix() const override { return Prefix; }

protected:
    // Positions 0..count-1 shuffled with seed `level`.
    std::deque<int> BuildQueue(int level, std::size_t count) const override;
    // The level played last, drawn again while others remain, goes to the back of the queue.
    std::optional<int> AdjustPick(int position, std::deque<int>& queue, const RepeatPickState& state) const override;
};

}  // namespace varno
