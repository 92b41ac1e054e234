#pragma once
// Level lists for the level-order tests: entry i is "L<i>" with the sublevel "L<i>_0".
#include "gamecore/levels/LevelsConfig.h"

#include <set>
#include <string>
#include <vector>

namespace varno::testing {

inline std::vector<LevelsConfig::LevelConfig> MakeLevels(int count, const std::set<int>& repeatable) {
    std::vector<LevelsConfig::LevelConfig> levels;
    for (int i = 0; i < count; ++i) {
        const std::string id = "L" + std::to_string(i);
        levels.push_back({id, repeatable.count(i) > 0, {id + "_0"}});
    }
    return levels;
}

inline std::set<int> AllOf(int count) {
    std::set<int> all;
    for (int i = 0; i < count; ++i) all.insert(i);
    return all;
}

}  // namespace varno::testing
