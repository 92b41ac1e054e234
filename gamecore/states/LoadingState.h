#pragma once
// LoadingState: restarts the interstitial cooldown, preloads the level to play (when the
// configuration preloads) and moves on once it is loaded. Leaving it completes loading and
// sends "game_complete_load".
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/ILoadingState.h"

#include <string_view>

namespace varno {

class IAds;
class IAnalytics;

class LoadingState : public BaseGameState, public ILoadingState {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.States.LoadingState";

    void Inject(engine::DiContainer& container) override;
    bool IsComplete() const override { return m_isComplete; }

protected:
    void OnEnter() override;
    void OnExit() override;

    // With preloads configured: how the level to play is loaded. Here at once; a game may
    // first put something in front of the screen, then call LoadTargetLevel.
    virtual void PreloadTargetLevel() { LoadTargetLevel(); }
    // Loads the level to play and moves on once it is loaded; nothing while the state is
    // not on (a late continuation after it was left).
    void LoadTargetLevel();

    IAnalytics* Analytics = nullptr;
    IAds* Ads = nullptr;

private:
    bool m_isComplete = false;
};

}  // namespace varno
