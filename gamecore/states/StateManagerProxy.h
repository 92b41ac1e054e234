#pragma once
// StateManagerProxy: the one object between the game states and everyone else. It relays
// requests (level completed, failed, restart, back to menu, state complete) to whichever
// state is active - the active state subscribes to them while it is on, so a request that
// no state handles is lost - and it tells observers which state was entered or left.
// Bound once, as a single instance, to its own type and every interface below.
#include "gamecore/states/BaseGameStateEvent.h"
#include "gamecore/states/StateRequests.h"

#include <tuple>

namespace varno {

class StateManagerProxy final : public IStateComplete,
                                public ILevelResult,
                                public ILevelExit,
                                public IGameState,
                                public IGameStateListener {
public:
    using Interfaces = std::tuple<IStateComplete, ILevelResult, ILevelExit, IGameState, IGameStateListener>;

    BaseGameStateEvent StateEnterSubscribers;
    BaseGameStateEvent StateExitSubscribers;

    void OnStateComplete() override { OnStateCompleteEvent.Invoke(); }
    void OnLevelComplete() override { OnLevelCompleteEvent.Invoke(); }
    void OnLevelRestart() override { OnLevelRestartEvent.Invoke(); }
    void OnLevelFail() override { OnLevelFailEvent.Invoke(); }
    void OnReturnToMenu() override { OnReturnToMenuEvent.Invoke(); }

    BaseGameState* CurrentState() const override { return m_currentState; }
    BaseGameState* PreviewState() const override { return m_previewState; }

    void OnStateEnter(BaseGameState& state) override;
    // Clears CurrentState only when it is that state, so the result is right whichever order
    // a transition calls the old state's exit and the new state's enter in.
    void OnStateExit(BaseGameState& state) override;

private:
    BaseGameState* m_currentState = nullptr;
    BaseGameState* m_previewState = nullptr;
};

}  // namespace varno
