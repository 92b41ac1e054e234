#pragma once
// CustomLoadingState: the game's loading state. It is the framework's, except that with
// preloads it closes the curtain first and loads the level to play one second later, behind
// the curtain. Leaving it completes loading (the start-up loading screen waits for that).
#include "gamecore/states/LoadingState.h"

#include <memory>
#include <string_view>

namespace varno {
class UIManager;
}

namespace zaffle {

class CustomLoadingState : public varno::LoadingState {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomLoadingState";

    void Inject(varno::engine::DiContainer& container) override;

protected:
    void OnUpdate() override;
    void OnExit() override;
    void PreloadTargetLevel() override;

    // Closes the curtain and loads the level a second later; waits (retried each update)
    // while the curtain is still coming up, because a panel being shown ignores new data.
    void CloseCurtainThenLoad();
    bool CurtainShowUnderWay() const;

    varno::UIManager* UiManager = nullptr;

private:
    bool m_closeCurtainPending = false;
    // The curtain's continuation outlives nothing: it checks this is still alive.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace zaffle
