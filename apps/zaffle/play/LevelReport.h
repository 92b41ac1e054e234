#pragma once
// Follows the game state machine and writes one line per finished level:
//   level <number> <win|fail> paid <coins paid by its result screen> coins <coins held after> sublevels <id,...>
// The line is written when the menu is reached after the level ended (the result screen
// has paid by then); MenusAfterLevels counts those arrivals for --levels.
#include "engine/runtime/Disposable.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace varno {
class StateManagerProxy;
}

namespace zaffle::play {

class LevelReport {
public:
    explicit LevelReport(std::ostream& out) : m_out(out) {}
    ~LevelReport();

    // Subscribes once the game's states are bound; call every frame until it returns true.
    bool TryAttach();
    int MenusAfterLevels() const { return m_menusAfterLevels; }

private:
    void OnLevelStart();
    void OnSubLevelStart();
    void OnLevelEnd(bool win);
    void OnMenu();

    std::ostream& m_out;
    varno::StateManagerProxy* m_proxy = nullptr;
    std::vector<std::uint64_t> m_tokens;
    int m_levelNumber = 0;
    std::vector<std::string> m_sublevels;
    bool m_ended = false;
    bool m_win = false;
    double m_coinsAtEnd = 0.0;
    int m_menusAfterLevels = 0;
};

}  // namespace zaffle::play
