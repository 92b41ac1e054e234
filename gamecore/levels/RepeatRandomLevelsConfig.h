#pragma once
// A uniform random pick among the repeatable levels that depends on the level index only:
// the engine's global generator is seeded with the index for the pick and put back
// afterwards, so the same index gives the same level in every launch and the rest of the
// game's random sequence runs on undisturbed.
#include "gamecore/levels/RepeatLevelsConfig.h"

namespace varno {

class RepeatRandomLevelsConfig final : public RepeatLevelsConfig {
public:
    static constexpr std::string_view AssetTypeName = "RepeatRandomLevelsConfig";

    const LevelsConfigLevelConfig& GetRepeatLevel(int level,
                                                  const std::vector<LevelsConfigLevelConfig>& levels) override;

private:
    bool m_reportedNoRepeatable = false;
};

}  // namespace varno
