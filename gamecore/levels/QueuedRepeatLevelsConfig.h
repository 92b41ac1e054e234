#pragma once
// Common body of the repeat strategies that play the repeatable levels from a shuffled,
// persistent queue (see RepeatPickState for the stored keys):
//
//  - asking again for the level index of the last pick gives that pick again, and asking
//    for an earlier index gives the pick before it (the level just completed while the next
//    one has already been chosen), without touching the queue;
//  - a new, higher index takes the next position off the queue, building a new queue when
//    it is empty. Positions that are no longer below the number of repeatable levels (the
//    list shrank remotely) are dropped, at most 50 of them per pick; after that a fresh
//    queue is built, so a pick always ends on a valid position.
//
// A stored last or previous position that is out of range is wrapped into range rather than
// used as it is: the answer stays stable for repeated questions and never reads outside the list.
#include "gamecore/levels/RepeatLevelsConfig.h"
#include "gamecore/levels/RepeatPickState.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

namespace varno {

class QueuedRepeatLevelsConfig : public RepeatLevelsConfig {
public:
    static constexpr int kMaxDequeues = 50;

    const LevelsConfigLevelConfig& GetRepeatLevel(int level,
                                                  const std::vector<LevelsConfigLevelConfig>& levels) override;

    // The preference key prefix, "rrhlc." or "rrulc.".
    virtual std::string_view KeyPrefix() const = 0;

protected:
    QueuedRepeatLevelsConfig() = default;

    // A new queue of positions in [0, count) for a pick made at `level`.
    virtual std::deque<int> BuildQueue(int level, std::size_t count) const = 0;
    // Called with a valid position just taken off `queue`; may swap it for another one
    // (the unique strategy avoids replaying the last level). Returns the position to play,
    // or none to drop it and take the next.
    virtual std::optional<int> AdjustPick(int position, std::deque<int>& queue, const RepeatPickState& state) const {
        (void)queue;
        (void)state;
        return position;
    }

private:
    std::optional<int> TakeValid(std::deque<int>& queue, int level, std::size_t count, const RepeatPickState& state) const;

    bool m_reportedNoRepeatable = false;
};

}  // namespace varno
