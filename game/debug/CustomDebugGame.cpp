/*
 * Builds the console's level options as callbacks into this object, so values are read and written
 * when the console asks and the object must outlive its options. The level lookup is left to the
 * base class, and m_check holds the latest resource check.
 */
#include "game/debug/CustomDebugGame.h"

#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "game/debug/LevelsResourcesCheck.h"
#include "gamecore/main/GameCoreConfig.h"

namespace zaffle {

using engine::DebugOption;

void CustomDebugGame::Inject(engine::DiContainer& container) { InjectLevel(container); }

std::string CustomDebugGame::SubLevelIds() const {
    const auto* level = CurrentLevel();
    if (!level) return {};
    std::string joined;
    for (std::size_t i = 0; i < level->SubLevels.size(); ++i) {
        // Two ids get one separator between them and none at the end.
        if (i > 0) joined += "\n\r";
        joined += level->SubLevels[i];
    }
    return joined;
}

void CustomDebugGame::CheckLevelsResources() {
    if (IsCheckingLevelsResources()) {
        engine::Log::Warning("CheckLevelsResources is running already");
        return;
    }
    // Replaces a finished check, so the button can run it again.
    m_check = LevelsResourcesCheck::Start(m_gameCoreConfig, engine::AssetStore::Current());
}

// A check that was never started counts as not running.
bool CustomDebugGame::IsCheckingLevelsResources() const { return m_check && !m_check->IsDone(); }

std::vector<DebugOption> CustomDebugGame::Options() {
    return {
        DebugOption::Int("", "LevelNumber", [this] { return LevelNumber(); }, [this](int v) { SetLevelNumber(v); }),
        DebugOption::ReadOnlyText("Game", "SubLevelIds", [this] { return SubLevelIds(); }),
        DebugOption::Button("Game", "CheckLevelsResources", [this] { CheckLevelsResources(); }),
    };
}

}  // namespace zaffle
