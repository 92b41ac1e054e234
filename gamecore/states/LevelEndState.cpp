/*
 * Holds what winning and losing a level have in common. On entry the derived state writes its
 * outcome into the shared last session, which is then fired on the signal bus; derived states call
 * this entry first and build on the filled session. TryShowResult later passes that same session
 * to the game core.
 */
#include "gamecore/states/LevelEndState.h"

#include "analytics/contract/IAnalytics.h"
#include "engine/debug/Log.h"
#include "engine/di/SignalBus.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/IGameCore.h"
#include "gamecore/states/GameState.h"
#include "gamecore/states/ILevelLoader.h"

namespace varno {

void LevelEndState::Inject(engine::DiContainer& container) {
    BaseGameState::Inject(container);
    Analytics = &container.Resolve<IAnalytics>();
    SignalBus = &container.Resolve<engine::SignalBus>();
    GameCore = container.TryResolve<IGameCore>();
}

void LevelEndState::OnEnter() {
    SessionArgs& sessionData = GameCoreDataModel->LastSessionData();
    // Must precede the signal, so that subscribers see the outcome already recorded.
    PreConfigurateSessionData(sessionData);
    SignalBus->Fire(SessionArgsSignal{sessionData});
}

void LevelEndState::OnExit() {
    if (NeedHideLevelOnExit()) LevelLoader->TryHideCurrentLevel();
}

// GameState before the scope operator names the namespace, although the class also has a member
// GameState; that lookup skips data members.
void LevelEndState::OnStateComplete() { SetTrigger(GameState::OnNext); }

void LevelEndState::OnReturnToMenu() { SetTrigger(GameState::ToMenu); }

bool LevelEndState::TryShowResult() {
    if (!GameConfig->ShowResultScreen) return false;
    // The game core is resolved as optional, so it can be null here even when the configuration
    // asks for a result screen.
    if (!GameCore) {
        engine::Log::Error("No game core is bound: the result screen cannot be shown");
        return false;
    }
    GameCore->ShowResult(GameCoreDataModel->LastSessionData());
    return true;
}

}  // namespace varno
