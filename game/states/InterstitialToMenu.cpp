/*
 * Mutes the sound, requests an interstitial and runs a continuation once it is over. The pointers
 * m_ads and m_volume double as state, and each is cleared as its part is undone, so cleanup can
 * run repeatedly.
 */
#include "game/states/InterstitialToMenu.h"

#include "ads/contract/IAds.h"
#include "engine/audio/MasterVolume.h"

#include <utility>

namespace zaffle {

InterstitialToMenu::~InterstitialToMenu() { Unsubscribe(); }

void InterstitialToMenu::Arm() {
    Cancel();
    m_isSetTriggerToMenu = false;
}

void InterstitialToMenu::Start(varno::IAds& ads, varno::engine::MasterVolume& volume, const std::string& placement,
                               std::function<void()> onDone) {
    // A second start while waiting would save the muted 0 as the previous volume, and the sound
    // would stay off.
    if (m_isSetTriggerToMenu || IsWaiting()) return;
    m_onDone = std::move(onDone);
    m_previousAudioVolume = volume.Volume();
    m_volume = &volume;
    volume.SetVolume(0.0f);

    m_ads = &ads;
    // Subscribed before the request, so an event raised inside ShowInterstitial is heard; if that
    // call then returns false, the guard in ReturnToMenu stops a second run.
    m_closedToken = ads.EventInterstitialAdClosed().Subscribe([this] { OnInterstitialAdClosed(); });
    m_failedToken = ads.EventInterstitialAdShowFailed().Subscribe([this] { OnInterstitialAdClosed(); });
    if (!ads.ShowInterstitial(placement)) ReturnToMenu();
}

void InterstitialToMenu::Cancel() {
    Unsubscribe();
    RestoreVolume();
    m_onDone = nullptr;
}

void InterstitialToMenu::OnInterstitialAdClosed() { ReturnToMenu(); }

void InterstitialToMenu::ReturnToMenu() {
    Unsubscribe();
    if (m_isSetTriggerToMenu) return;
    m_isSetTriggerToMenu = true;
    RestoreVolume();
    // Moved out before the call, because the continuation may lead to Cancel, which clears
    // m_onDone.
    if (auto onDone = std::exchange(m_onDone, nullptr)) onDone();
}

void InterstitialToMenu::Unsubscribe() {
    if (!m_ads) return;
    m_ads->EventInterstitialAdClosed().Unsubscribe(m_closedToken);
    m_ads->EventInterstitialAdShowFailed().Unsubscribe(m_failedToken);
    m_closedToken = m_failedToken = varno::engine::kNoEventToken;
    m_ads = nullptr;
}

void InterstitialToMenu::RestoreVolume() {
    if (auto* volume = std::exchange(m_volume, nullptr)) volume->SetVolume(m_previousAudioVolume);
}

}  // namespace zaffle
