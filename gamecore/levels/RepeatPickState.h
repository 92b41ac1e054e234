#pragma once
// The persistent state of the queue-based repeat strategies, kept in the preference store
// under four keys with the strategy's prefix ("rrhlc." or "rrulc."):
//
//   <prefix>rlik  remaining queue of positions, decimal integers joined by "," (absent or
//                 empty: no queue), first to be played first
//   <prefix>rlli  position picked last                    (default 0)
//   <prefix>rlll  level index the last pick was made for   (default -1)
//   <prefix>rlpi  position picked before the last one     (default 0)
//
// The state outlives launches and is never cleared by the game.
#include <deque>
#include <string>
#include <string_view>

namespace varno {

struct RepeatPickState {
    std::deque<int> RemainingLevels;
    int RemainingLevelLastIndex = 0;
    int RemainingLevelLastLevel = -1;
    int RemainingLevelPrevIndex = 0;

    // Reads the state; a queue text that does not parse is read as far as its integers go
    // (entries that are not integers are left out, as invalid positions are).
    static RepeatPickState Load(std::string_view prefix);
    void Save(std::string_view prefix) const;

    // "3,0,4"
    static std::string FormatQueue(const std::deque<int>& queue);
    static std::deque<int> ParseQueue(std::string_view text);

    static std::string QueueKey(std::string_view prefix) { return std::string(prefix) + "rlik"; }
    static std::string LastIndexKey(std::string_view prefix) { return std::string(prefix) + "rlli"; }
    static std::string LastLevelKey(std::string_view prefix) { return std::string(prefix) + "rlll"; }
    static std::string PrevIndexKey(std::string_view prefix) { return std::string(prefix) + "rlpi"; }
};

}  // namespace varno
