#pragma once
// Replays the repeatable levels cyclically, as the built-in pick does, but by identity: the
// entry at position (level - N) mod |R| names a level id, and the earliest entry of the whole
// list with that id is replayed (with that occurrence's sublevels).
#include "gamecore/levels/RepeatLevelsConfig.h"

namespace varno {

class RepeatQueueLevelsConfig final : public RepeatLevelsConfig {
public:
    static constexpr std::string_view AssetTypeName = "RepeatQueueLevelsConfig";

    const LevelsConfigLevelConfig& GetRepeatLevel(int level,
                                                  const std::vector<LevelsConfigLevelConfig>& levels) override;

private:
    bool m_reportedNoRepeatable = false;
};

}  // namespace varno
