#pragma once
// Replays the earlier half of the repeatable levels in a shuffled order, then the later half
// in a shuffled order, then starts over. State under the "rrhlc." preference keys.
#include "gamecore/levels/QueuedRepeatLevelsConfig.h"

namespace varno {

class RepeatRandomHalfLevelsConfig final : public QueuedRepeatLevelsConfig {
public:
    static constexpr std::string_view AssetTypeName = "RepeatRandomHalfLevelsConfig";
    static constexpr std::string_view Prefix = "rrhlc.";

    // A list of exactly one level always gives that level and stores nothing.
    const LevelsConfigLevelConfig& GetRepeatLevel(int level,
                                                  const std::vector<LevelsConfigLevelConfig>& levels) override;
    std::string_view KeyPrefix() const override { return Prefix; }

protected:
    // Positions 0..b-1 shuffled, then b..a-1 shuffled, with a = count, b = ceil(a / 2)
    // (1 when a is at most 1); both shuffles seeded with `level`.
    std::deque<int> BuildQueue(int level, std::size_t count) const override;
};

}  // namespace varno
