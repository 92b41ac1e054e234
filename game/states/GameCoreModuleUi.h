#pragma once
// GameCoreModuleUi: the game's interface part of the game-core module. It opens the curtain
// when the module starts and keeps the in-level panel in step with the game states: shown
// from level start (afresh: a panel still closing from the last level finishes first) and
// for every sublevel, hidden when the level is won or lost.
#include "core/modules/ui/ModuleUi.h"
#include "engine/routine/RoutineHandle.h"
#include "gamecore/module/GameCoreModule.h"
#include "gamecore/states/BaseGameStateEvent.h"

#include <string>
#include <string_view>
#include <tuple>

namespace varno {
class BaseGameState;
class StateManagerProxy;
}  // namespace varno

namespace zaffle {

class GameCoreModuleUi : public varno::ModuleUi<varno::GameCoreModule> {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.GameCoreModuleUi";
    using ClassChain = std::tuple<GameCoreModuleUi>;

protected:
    void OnInject(varno::engine::DiContainer& container) override;
    void OnInit() override;
    void OnDeInit() override;
    // This interface has no panel of its own: it reports its show at once.
    void OnShow() override;
    void BindClassChain(varno::engine::DiContainer& c) override { BindChain<GameCoreModuleUi>(c); }

    virtual void OnLevelStart(varno::BaseGameState& state);
    virtual void OnSubLevelStart(varno::BaseGameState& state);
    virtual void OnLevelFail(varno::BaseGameState& state);
    virtual void OnLevelComplete(varno::BaseGameState& state);
    virtual void OnEnterBaseGameState(varno::BaseGameState& state) { (void)state; }
    virtual void OnExitBaseGameState(varno::BaseGameState& state) { (void)state; }

    varno::StateManagerProxy* m_stateManager = nullptr;

private:
    varno::engine::Routine ShowGamePanelAfresh(std::string guid);
    // The in-level panel is on screen or still leaving it.
    bool GamePanelPresent(const std::string& guid) const;
    void ShowGamePanel();
    void HideGamePanel();
    void Unsubscribe();

    struct Subscriptions {
        varno::BaseGameStateEvent::Token levelStart = 0;
        varno::BaseGameStateEvent::Token levelFail = 0;
        varno::BaseGameStateEvent::Token levelComplete = 0;
        varno::BaseGameStateEvent::Token subLevelStart = 0;
        varno::BaseGameStateEvent::Token enterAny = 0;
        varno::BaseGameStateEvent::Token exitAny = 0;
    } m_tokens;
    bool m_subscribed = false;
    varno::engine::RoutineHandle m_showRoutine{};
    bool m_waitingForOldPanel = false;
};

}  // namespace zaffle
