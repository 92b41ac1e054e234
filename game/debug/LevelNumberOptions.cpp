/*
 * Exposes the profile's zero-based level index as a one-based number and reports its changes.
 * Injection stores the profile and configuration, then a per-frame check compares the number with
 * the last one seen, so changes from the console and from play are both noticed.
 */
#include "game/debug/LevelNumberOptions.h"

#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "engine/reactive/Observable.h"
#include "gamecore/main/GameCoreConfig.h"

namespace zaffle {

void LevelNumberOptions::InjectLevel(varno::engine::DiContainer& container) {
    m_gameCoreConfig = container.TryResolve<varno::GameCoreConfig>();
    m_user = container.TryResolve<varno::User>();
    // Taken before the watch starts, so the first check doesn't report the starting level as a
    // change.
    m_lastLevelNumberValue = LevelNumber();
    m_update = varno::engine::Observable::EveryUpdate(LifetimeToken(), [this] { CheckLevelNumber(); });
}

void LevelNumberOptions::CheckLevelNumber() {
    int current = LevelNumber();
    if (current == m_lastLevelNumberValue) return;
    m_lastLevelNumberValue = current;
    NotifyPropertyChanged("LevelNumber");
    NotifyPropertyChanged(m_levelOption);
}

// Index 0 reads as 1, which leaves 0 to mean that there is no profile.
int LevelNumberOptions::LevelNumber() const { return m_user ? m_user->Data().CurrentLevelIndex.Value() + 1 : 0; }

void LevelNumberOptions::SetLevelNumber(int value) {
    if (m_user) m_user->Data().CurrentLevelIndex.SetValue(value - 1);
}

const varno::LevelsConfig::LevelConfig* LevelNumberOptions::CurrentLevel() const {
    if (!m_user || !m_gameCoreConfig || !m_gameCoreConfig->GetLevelsConfig()) return nullptr;
    return &m_gameCoreConfig->GetLevelsConfig()->GetLevelConfig(m_user->Data().CurrentLevelIndex.Value());
}

}  // namespace zaffle
