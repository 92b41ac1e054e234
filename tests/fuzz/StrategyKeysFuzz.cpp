// The repeat strategies' stored keys (<prefix>rlik, rlli, rlll, rlpi), one value per line of
// the input; a line that is an integer is stored as one, any other as text, as a damaged
// store or an older build may hold them. Whatever they hold, every pick is a level of the
// list.
#include "engine/debug/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/RepeatPickState.h"
#include "gamecore/levels/RepeatRandomHalfLevelsConfig.h"
#include "gamecore/levels/RepeatRandomUniqueLevelsConfig.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Store(varno::engine::PreferenceStore& store, const std::string& key, const std::string& text, bool queue) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!queue && error == std::errc() && end == text.data() + text.size()) store.SetInt(key, number);
    else store.SetString(key, text);
}

template <typename Strategy>
void Pick(const std::vector<std::string>& lines, const std::vector<varno::LevelsConfigLevelConfig>& levels) {
    auto& store = varno::engine::Engine::Current().Get<varno::engine::Preferences>().Store();
    const std::string prefix(Strategy::Prefix);
    const std::string keys[] = {varno::RepeatPickState::QueueKey(prefix), varno::RepeatPickState::LastIndexKey(prefix),
                                varno::RepeatPickState::LastLevelKey(prefix), varno::RepeatPickState::PrevIndexKey(prefix)};
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i) Store(store, keys[i], lines[i], i == 0);
    Strategy strategy;
    const int first = static_cast<int>(levels.size());
    for (int level = first; level < first + 12; ++level) {
        const auto& picked = strategy.GetRepeatLevel(level, levels);
        if (&picked < levels.data() || &picked >= levels.data() + levels.size()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        varno::engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    std::vector<std::string> lines;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; lines.size() < 5 && std::getline(in, line);) lines.push_back(line);
    // The fifth line, when there is one, picks the length of the authored list (1 to 8).
    const std::size_t count = 1 + (lines.size() > 4 && !lines[4].empty() ? static_cast<unsigned char>(lines[4][0]) % 8 : 4);
    std::vector<varno::LevelsConfigLevelConfig> levels;
    for (std::size_t i = 0; i < count; ++i)
        levels.push_back({"level_" + std::to_string(i), i % 3 != 1, {"level_" + std::to_string(i) + "_1"}});

    varno::engine::Engine engine;  // its preference store is in memory
    Pick<varno::RepeatRandomHalfLevelsConfig>(lines, levels);
    Pick<varno::RepeatRandomUniqueLevelsConfig>(lines, levels);
    return 0;
}
