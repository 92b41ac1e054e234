/*
 * Chooses the level entry for an index and loads the order it chooses from. Content reaches the
 * object through ReadValues, which resolves the strategy and the list, while the constructor ties
 * the list to its remote value. GetLevelConfig then answers from the list itself and passes
 * indexes beyond its end to the strategy or to the built-in pick. Results are references into
 * Levels, so they must not be kept across a replacement of that list.
 */
#include "gamecore/levels/LevelsConfig.h"

#include "core/remote-configs/RemoteJSONField.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/Json.h"

#include <fmt/format.h>

namespace varno {

namespace {

// A level order the game can play: at least one level, and every level names itself and
// the sublevels it is made of.
bool PlayableLevels(const std::vector<LevelsConfig::LevelConfig>& levels) {
    // An empty list would leave GetLevelConfig with nothing but the empty entry to return.
    if (levels.empty()) return false;
    for (const auto& level : levels) {
        if (level.LevelId.empty() || level.SubLevels.empty()) return false;
        for (const auto& subLevel : level.SubLevels)
            if (subLevel.empty()) return false;
    }
    return true;
}

}  // namespace

LevelsConfig::LevelsConfig() {
    // PlayableLevels goes along as the check for the remote list, which takes the place of the
    // authored one as a whole.
    Remote(Levels, RemoteJSONField<std::vector<LevelConfig>>(std::string(LevelsRemoteKey)), PlayableLevels);
}

void LevelsConfig::Init(engine::DiContainer& container) {
    if (m_repeatLevelsConfig) container.Inject(*m_repeatLevelsConfig);
}

const LevelsConfig::LevelConfig& LevelsConfig::GetLevelConfig(int levelIndex) {
    if (levelIndex < 0) {
        engine::Log::Error("Levels config: level index {} is negative, level index 0 is used", levelIndex);
        levelIndex = 0;
    }
    // Has to precede the repeat picks, since both choose among the entries of Levels.
    if (Levels.empty()) {
        engine::Log::Error("Levels config error: the level list is empty, no level for index {}", levelIndex);
        return NoLevel();
    }
    if (static_cast<std::size_t>(levelIndex) < Levels.size()) return Levels[static_cast<std::size_t>(levelIndex)];
    if (m_repeatLevelsConfig) return m_repeatLevelsConfig->GetRepeatLevel(levelIndex, Levels);
    return GetRepeatLevel(levelIndex);
}

bool LevelsConfig::TryGetLevelConfig(LevelConfig& levelConfig, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Levels.size()) return false;
    levelConfig = Levels[static_cast<std::size_t>(index)];
    return true;
}

const LevelsConfig::LevelConfig& LevelsConfig::GetRepeatLevel(int level) {
    const std::vector<std::size_t> repeatable = RepeatablePositions(Levels, m_reportedNoRepeatable);
    if (repeatable.empty()) return NoLevel();
    // Computed in signed 64 bits, as a direct call may pass a level below the list size and make
    // the offset negative. With 5 levels of which 0, 2 and 3 are repeatable, level 7 gives offset
    // 2 and entry 3; level 8 gives offset 3, which wraps to entry 0.
    const long long offset = static_cast<long long>(level) - static_cast<long long>(Levels.size());
    return Levels[repeatable[WrapPosition(offset, repeatable.size())]];
}

void LevelsConfig::ToJson() const {
    engine::Log::Info(engine::DumpJson(engine::Json(Levels)));
}

namespace {

// Accepts a resource name or an inline object and ends both in the same type check. Anything that
// yields no repeat strategy throws, so a bad reference is never mistaken for null, which selects
// the built-in pick.
std::shared_ptr<RepeatLevelsConfig> ReadStrategy(const engine::Json& value) {
    std::shared_ptr<engine::ConfigAsset> asset;
    std::string described;
    if (value.is_string()) {
        described = value.get<std::string>();
        asset = engine::Resources::Load(described);
        if (!asset) throw engine::JsonError(fmt::format("Member 'm_repeatLevelsConfig': no resource '{}'", described));
    } else if (value.is_object() && value.contains("$type") && value["$type"].is_string()) {
        described = value["$type"].get<std::string>();
        asset = engine::ConfigAssetFactory::Global().Create(described, described, value);
    } else {
        throw engine::JsonError("Member 'm_repeatLevelsConfig': expected a resource name or an object with \"$type\"");
    }
    auto strategy = std::dynamic_pointer_cast<RepeatLevelsConfig>(asset);
    if (!strategy)
        throw engine::JsonError(fmt::format("Member 'm_repeatLevelsConfig': '{}' is not a repeat strategy", described));
    return strategy;
}

}  // namespace

void LevelsConfig::ReadValues(const engine::Json& values) {
    // An absent member keeps the current strategy, while an explicit null removes it.
    if (auto it = values.find("m_repeatLevelsConfig"); it != values.end())
        m_repeatLevelsConfig = it->is_null() ? nullptr : ReadStrategy(*it);
    if (auto it = values.find("Levels"); it != values.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("Member 'Levels': expected an array");
        try {
            // The vector is converted in full before the assignment, so a bad entry leaves the old
            // list intact; the rethrow adds the member's name to the message.
            Levels = it->get<std::vector<LevelConfig>>();
        } catch (const std::exception& e) {
            throw engine::JsonError(fmt::format("Member 'Levels': {}", e.what()));
        }
    }
}

}  // namespace varno
