#pragma once
// LevelEndState: base of the level-complete and level-fail states. On entering it lets the
// derived state record the outcome in the session and then fires the session on the signal
// bus, whose subscribers add the result widgets' records; on leaving it hides the level. From
// either end the state's completion moves on ("OnNext") and a return goes to the menu.
#include "gamecore/states/BaseGameState.h"

namespace varno::engine {
class SignalBus;
}

namespace varno {

class IAnalytics;
class IGameCore;
class SessionArgs;

class LevelEndState : public BaseGameState {
public:
    void Inject(engine::DiContainer& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    void OnReturnToMenu() override;

    virtual void PreConfigurateSessionData(SessionArgs& sessionData) = 0;
    // The analytics event of the outcome.
    virtual void OnTrackEvent() = 0;
    virtual bool NeedHideLevelOnExit() const { return true; }
    // Opens the result screen for the last session when configured; false when not.
    bool TryShowResult();

    IAnalytics* Analytics = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    IGameCore* GameCore = nullptr;  // optional: a game core without result screens has none
};

}  // namespace varno
