#pragma once
// InterstitialEndState<LevelEnd>: a framework level-end state (complete or fail) that goes
// back to the menu through an interstitial. Entering clears the once-only guard, leaving
// withdraws what still waits; the derived state says when to go and with which placement.
#include "ads/contract/IAds.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "game/states/InterstitialToMenu.h"
#include "engine/audio/MasterVolume.h"
#include "gamecore/states/GameState.h"

namespace zaffle {

template <typename LevelEnd>
class InterstitialEndState : public LevelEnd {
public:
    void Inject(varno::engine::DiContainer& container) override {
        LevelEnd::Inject(container);
        Ads = &container.Resolve<varno::IAds>();
    }

    // The menu trigger has been given since the state was entered.
    bool IsSetTriggerToMenu() const { return m_toMenu.IsSetTriggerToMenu(); }

protected:
    void OnEnter() override {
        // Armed first: an enter may go back to the menu itself (no result screen).
        m_toMenu.Arm();
        LevelEnd::OnEnter();
    }
    void OnExit() override {
        m_toMenu.Cancel();
        LevelEnd::OnExit();
    }

    // The way to the menu is taken: the trigger is given, or an interstitial plays.
    bool IsGoingToMenu() const { return m_toMenu.IsSetTriggerToMenu() || m_toMenu.IsWaiting(); }
    // Mutes, shows an interstitial for `placement` and gives the menu trigger once it has
    // ended - at once when none starts. Once per entry.
    void ReturnToMenuThroughInterstitial(const char* placement) {
        m_toMenu.Start(*Ads, varno::engine::MasterVolume::Of(*this->Animator), placement,
                       [this] { this->SetTrigger(varno::GameState::ToMenu); });
    }

    varno::IAds* Ads = nullptr;

private:
    InterstitialToMenu m_toMenu;
};

}  // namespace zaffle
