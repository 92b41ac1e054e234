/*
 * Answers level-order questions from the game-core configuration. The configuration must be set,
 * by Inject or by the constructor, before either query, since both dereference it unchecked.
 */
#include "gamecore/states/ConfiguredLevelOrder.h"

#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/levels/UserExtension.h"
#include "gamecore/main/GameCoreConfig.h"

namespace varno {

void ConfiguredLevelOrder::Inject(engine::DiContainer& container) { m_config = &container.Resolve<GameCoreConfig>(); }

std::string ConfiguredLevelOrder::GetTargetLevelId(const User& user) {
    return UserExtension::GetTargetLevelId(user, *m_config);
}

int ConfiguredLevelOrder::SubLevelsCount(int levelIndex) {
    const auto& levels = m_config->GetLevelsConfig();
    if (!levels) {
        engine::Log::Error("The game-core configuration has no levels configuration: level {} has no sublevels",
                           levelIndex);
        return 0;
    }
    // The count is the size of the entry's SubLevels, so an entry listing three sublevels gives 3.
    return static_cast<int>(levels->GetLevelConfig(levelIndex).SubLevels.size());
}

}  // namespace varno
