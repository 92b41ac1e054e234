#include "game/debug/CustomDebugGame.h"

#include "core/modules/model/User.h"
#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"
#include "game/debug/LevelsResourcesCheck.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/main/GameCoreConfig.h"

namespace zaffle {

using engine::DebugOption;

void CustomDebugGame::Inject(engine::DiContainer& container) {
    m_gameCoreConfig = container.TryResolve<varno::GameCoreConfig>();
    m_user = container.TryResolve<varno::User>();
    m_lastLevelNumberValue = LevelNumber();
    m_update = engine::Observable::EveryUpdate(LifetimeToken(), [this] { CheckLevelNumber(); });
}

void CustomDebugGame::CheckLevelNumber() {
    int current = LevelNumber();
    if (current == m_lastLevelNumberValue) return;
    m_lastLevelNumberValue = current;
    NotifyPropertyChanged("LevelNumber");
    NotifyPropertyChanged("SubLevelIds");
}

int CustomDebugGame::LevelNumber() const { return m_user ? m_user->Data().CurrentLevelIndex.Value() + 1 : 0; }

void CustomDebugGame::SetLevelNumber(int value) {
    if (m_user) m_user->Data().CurrentLevelIndex.SetValue(value - 1);
}

std::string CustomDebugGame::SubLevelIds() const {
    if (!m_user || !m_gameCoreConfig || !m_gameCoreConfig->GetLevelsConfig()) return {};
    const auto& level = m_gameCoreConfig->GetLevelsConfig()->GetLevelConfig(m_user->Data().CurrentLevelIndex.Value());
    std::string joined;
    for (std::size_t i = 0; i < level.SubLevels.size(); ++i) {
        if (i > 0) joined += "\n\r";
        joined += level.SubLevels[i];
    }
    return joined;
}

void CustomDebugGame::CheckLevelsResources() {
    if (IsCheckingLevelsResources()) {
        engine::Log::Warning("CheckLevelsResources is running already");
        return;
    }
    m_check = LevelsResourcesCheck::Start(m_gameCoreConfig, engine::AssetStore::Current());
}

bool CustomDebugGame::IsCheckingLevelsResources() const { return m_check && !m_check->IsDone(); }

std::vector<DebugOption> CustomDebugGame::Options() {
    return {
        DebugOption::Int("", "LevelNumber", [this] { return LevelNumber(); }, [this](int v) { SetLevelNumber(v); }),
        DebugOption::ReadOnlyText("Game", "SubLevelIds", [this] { return SubLevelIds(); }),
        DebugOption::Button("Game", "CheckLevelsResources", [this] { CheckLevelsResources(); }),
    };
}

}  // namespace zaffle
