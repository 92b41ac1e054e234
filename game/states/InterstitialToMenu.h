#pragma once
// InterstitialToMenu: how the level-end states go back to the menu. The sound is muted, an
// interstitial is requested for the state's placement, and once it has closed or failed to
// show - or at once when none is shown - the volume comes back and the continuation (the
// state's "OnMenu" trigger) runs. It runs at most once per Arm: an interstitial event that
// arrives after it changes nothing.
//
//   m_toMenu.Arm();                                              // entering the state
//   m_toMenu.Start(*Ads, volume, "after_result_screen", [this] { SetTrigger(GameState::ToMenu); });
//   m_toMenu.Cancel();                                           // leaving the state
#include "engine/reactive/Event.h"

#include <functional>
#include <string>

namespace varno {
class IAds;
}

namespace varno::engine {
class MasterVolume;
}

namespace zaffle {

class InterstitialToMenu {
public:
    InterstitialToMenu() = default;
    InterstitialToMenu(const InterstitialToMenu&) = delete;
    InterstitialToMenu& operator=(const InterstitialToMenu&) = delete;
    ~InterstitialToMenu();

    // Clears the once-only guard (the state was entered).
    void Arm();
    // Ignored once the continuation has run, so a second request cannot mute again.
    void Start(varno::IAds& ads, varno::engine::MasterVolume& volume, const std::string& placement, std::function<void()> onDone);
    // Withdraws the interstitial subscriptions; a volume still muted is restored.
    void Cancel();

    // The continuation has run (the menu trigger is set).
    bool IsSetTriggerToMenu() const { return m_isSetTriggerToMenu; }
    bool IsWaiting() const { return m_ads != nullptr; }
    float PreviousAudioVolume() const { return m_previousAudioVolume; }

private:
    void OnInterstitialAdClosed();
    void ReturnToMenu();
    void Unsubscribe();
    void RestoreVolume();

    varno::IAds* m_ads = nullptr;  // set while subscribed
    varno::engine::MasterVolume* m_volume = nullptr;  // set while muted
    varno::engine::EventToken m_closedToken = varno::engine::kNoEventToken;
    varno::engine::EventToken m_failedToken = varno::engine::kNoEventToken;
    std::function<void()> m_onDone;
    float m_previousAudioVolume = 1.0f;
    bool m_isSetTriggerToMenu = false;
};

}  // namespace zaffle
