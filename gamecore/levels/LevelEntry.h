#pragma once
// One authored level of the level order: its identity, whether it may be replayed once the
// authored list has run out, and the level resources (sublevels) it is played from, in order.
// Also the element of the remote "levels_config_list" array:
//
//     { "level_id": "forest", "repeat_level": true, "sublevel_ids": ["forest_1", "forest_2"] }
//
// Missing members keep their defaults; a member of the wrong kind fails the whole read.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace varno {

struct LevelsConfigLevelConfig {
    std::string LevelId;
    bool RepeatLevel = true;
    std::vector<std::string> SubLevels;

    friend bool operator==(const LevelsConfigLevelConfig&, const LevelsConfigLevelConfig&) = default;
};

template <typename BasicJson>
void to_json(BasicJson& j, const LevelsConfigLevelConfig& level) {
    j = BasicJson::object();
    j["level_id"] = level.LevelId;
    j["repeat_level"] = level.RepeatLevel;
    j["sublevel_ids"] = level.SubLevels;
}

template <typename BasicJson>
void from_json(const BasicJson& j, LevelsConfigLevelConfig& level) {
    if (!j.is_object()) throw std::invalid_argument("a level entry is a JSON object");
    LevelsConfigLevelConfig read;
    if (auto it = j.find("level_id"); it != j.end() && !it->is_null()) read.LevelId = it->template get<std::string>();
    if (auto it = j.find("repeat_level"); it != j.end() && !it->is_null()) read.RepeatLevel = it->template get<bool>();
    if (auto it = j.find("sublevel_ids"); it != j.end() && !it->is_null())
        read.SubLevels = it->template get<std::vector<std::string>>();
    level = std::move(read);
}

}  // namespace varno
