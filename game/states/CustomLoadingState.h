#pragma once
// CustomLoadingState: the game's loading state. Besides restarting the interstitial
// cooldown it closes the curtain first and loads the level to play one second later, behind
// the curtain; it moves on once the level is loaded. Leaving it completes loading (the
// start-up loading screen waits for that).
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/ILoadingState.h"

#include <memory>
#include <string_view>

namespace varno {
class IAds;
class IAnalytics;
class UIManager;
}  // namespace varno

namespace zaffle {

class CustomLoadingState : public varno::BaseGameState, public varno::ILoadingState {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomLoadingState";

    void Inject(varno::engine::DiContainer& container) override;
    bool IsComplete() const override { return m_isComplete; }

protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    // Closes the curtain and loads the level a second later; waits (retried each update)
    // while the curtain is still coming up, because a panel being shown ignores new data.
    void CloseCurtainThenLoad();
    bool CurtainShowUnderWay() const;
    // Behind the closed curtain: load the target level, then "OnNext".
    void LoadTargetLevel();

    varno::IAnalytics* Analytics = nullptr;
    varno::IAds* Ads = nullptr;
    varno::UIManager* UiManager = nullptr;

private:
    bool m_isComplete = false;
    bool m_closeCurtainPending = false;
    // The curtain's continuation outlives nothing: it checks this is still alive.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace zaffle
