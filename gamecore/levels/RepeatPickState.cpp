/*
 * Converts the pick state to and from preference entries, flattening the queue into one
 * comma-separated string whose format FormatQueue and ParseQueue must agree on.
 */
#include "gamecore/levels/RepeatPickState.h"

#include "engine/prefs/Preferences.h"

#include <charconv>

namespace varno {

using engine::PlayerPrefs;

RepeatPickState RepeatPickState::Load(std::string_view prefix) {
    RepeatPickState state;
    state.RemainingLevels = ParseQueue(PlayerPrefs::GetString(QueueKey(prefix), ""));
    // The fallbacks here and below equal the struct's member defaults, so a first launch starts
    // from the same state as a default-constructed one.
    state.RemainingLevelLastIndex = PlayerPrefs::GetInt(LastIndexKey(prefix), 0);
    state.RemainingLevelLastLevel = PlayerPrefs::GetInt(LastLevelKey(prefix), -1);
    state.RemainingLevelPrevIndex = PlayerPrefs::GetInt(PrevIndexKey(prefix), 0);
    return state;
}

void RepeatPickState::Save(std::string_view prefix) const {
    PlayerPrefs::SetString(QueueKey(prefix), FormatQueue(RemainingLevels));
    PlayerPrefs::SetInt(LastIndexKey(prefix), RemainingLevelLastIndex);
    PlayerPrefs::SetInt(LastLevelKey(prefix), RemainingLevelLastLevel);
    PlayerPrefs::SetInt(PrevIndexKey(prefix), RemainingLevelPrevIndex);
}

std::string RepeatPickState::FormatQueue(const std::deque<int>& queue) {
    std::string text;
    for (int position : queue) {
        if (!text.empty()) text += ',';
        text += std::to_string(position);
    }
    return text;
}

std::deque<int> RepeatPickState::ParseQueue(std::string_view text) {
    std::deque<int> queue;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // Without a further comma `comma` is npos and substr takes the whole rest, so the last
        // entry needs no special case.
        std::string_view item = text.substr(0, comma);
        int value = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // An entry counts only if from_chars consumed it whole: "3,4a,5" gives {3, 5}. Numbers too
        // large for int are dropped too, while negative ones are kept.
        if (error == std::errc() && end == item.data() + item.size() && !item.empty()) queue.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return queue;
}

}  // namespace varno
