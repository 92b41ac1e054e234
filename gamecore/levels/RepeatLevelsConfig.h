#pragma once
// A strategy that picks the authored level to replay for a level index past the end of the
// authored list. Strategies are configuration assets, referenced by the levels
// configuration, and may be tuned remotely like any other configuration asset.
#include "core/remote-configs/RemoteConfig.h"
#include "engine/assets/ConfigAsset.h"
#include "gamecore/levels/LevelEntry.h"

#include <cstddef>
#include <vector>

namespace varno {

namespace engine {
class DiContainer;
}

class RepeatLevelsConfig : public engine::ConfigAsset, public RemoteConfig {
public:
    ~RepeatLevelsConfig() override = default;

    // `level` is the 0-based level index asked for (at least levels.size() when called by
    // the levels configuration), `levels` the whole authored list. The result refers into
    // `levels`, or is the empty entry when `levels` is empty.
    virtual const LevelsConfigLevelConfig& GetRepeatLevel(int level,
                                                          const std::vector<LevelsConfigLevelConfig>& levels) = 0;

    // The strategies need nothing from the container; a derived one may.
    virtual void Inject(engine::DiContainer&) {}

protected:
    RepeatLevelsConfig() = default;
};

// Positions (in `levels`) of the levels that may be replayed, in authored order. A list in
// which no level is marked repeatable cannot be replayed as configured: every authored
// level is then treated as repeatable, so a player past the list still gets a level, and the
// configuration error is logged once through `reported`.
std::vector<std::size_t> RepeatablePositions(const std::vector<LevelsConfigLevelConfig>& levels, bool& reported);

// The entry returned when there is no level at all (an empty authored list).
const LevelsConfigLevelConfig& NoLevel();

// `position` brought into [0, count): stored positions may be out of range after the list
// shrank remotely or when the stored value was damaged. `count` must be positive.
std::size_t WrapPosition(long long position, std::size_t count);

}  // namespace varno
