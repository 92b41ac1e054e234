#pragma once
// The authored level order and the choice of the level to play for any level index.
//
// `Levels` is tuned remotely under "levels_config_list" (a JSON array of LevelConfig
// records) and replaced at start-up, before any level is chosen. Past the end of the list a
// repeat strategy picks an authored level to replay: the referenced strategy asset, or the
// built-in modulo pick over the repeatable levels when none is referenced.
//
// Content form ("$type": "LevelsConfig"):
//   { "m_repeatLevelsConfig": "RepeatLevels" | { "$type": "RepeatRandomHalfLevelsConfig" } | null,
//     "Levels": [ { "level_id": "a", "repeat_level": true, "sublevel_ids": ["a_1"] }, ... ] }
// A strategy given by name is the built-in resource of that name.
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"
#include "gamecore/levels/LevelEntry.h"
#include "gamecore/levels/RepeatLevelsConfig.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varno {

namespace engine {
class DiContainer;
}

class LevelsConfig : public engine::ConfigAsset, public RemoteConfig {
public:
    using LevelConfig = LevelsConfigLevelConfig;

    static constexpr std::string_view AssetTypeName = "LevelsConfig";
    static constexpr std::string_view LevelsRemoteKey = "levels_config_list";

    LevelsConfig();
    ~LevelsConfig() override = default;

    // Called once by the container after construction: injects the repeat strategy.
    void Init(engine::DiContainer& container);
    void Inject(engine::DiContainer& container) { Init(container); }

    // The entry for a 0-based level index: the authored one, or the strategy's pick past the
    // end. A negative index is read as 0; an empty list gives the empty entry (both logged).
    virtual const LevelConfig& GetLevelConfig(int levelIndex);
    // True and a copy of the entry when `index` lies inside `Levels`.
    virtual bool TryGetLevelConfig(LevelConfig& levelConfig, int index) const;
    // The built-in pick: repeatable level (level - N) mod |R|, cyclically.
    virtual const LevelConfig& GetRepeatLevel(int level);

    // Writes `Levels` as JSON to the log (for checking a remote value by hand).
    void ToJson() const;

    const std::shared_ptr<RepeatLevelsConfig>& RepeatLevels() const { return m_repeatLevelsConfig; }
    void SetRepeatLevelsConfig(std::shared_ptr<RepeatLevelsConfig> strategy) { m_repeatLevelsConfig = std::move(strategy); }

    void ReadValues(const engine::Json& values) override;

    std::vector<LevelConfig> Levels;

private:
    std::shared_ptr<RepeatLevelsConfig> m_repeatLevelsConfig;
    bool m_reportedNoRepeatable = false;
};

}  // namespace varno
