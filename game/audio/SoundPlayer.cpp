/*
 * Forwards sound and music requests to the audio service, asking Audio() on each call whether the
 * service can still be used.
 */
#include "game/audio/SoundPlayer.h"

#include "core/modules/audio/IAudioManager.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Component.h"

namespace zaffle {

void SoundPlayer::Inject(varno::engine::DiContainer& container) {
    m_audio = container.TryResolve<varno::IAudioManager>();
    auto* component = dynamic_cast<varno::engine::Component*>(m_audio);
    m_tracked = component != nullptr;
    m_lifetime = component ? component->LifetimeToken() : std::weak_ptr<const void>();
}

varno::IAudioManager* SoundPlayer::Audio() const {
    // An empty token also counts as expired. m_tracked tells that case apart, so a service that is
    // not a component keeps working.
    return m_tracked && m_lifetime.expired() ? nullptr : m_audio;
}

void SoundPlayer::PlaySound(std::string_view name, float pitch, float cooldown) const {
    if (varno::IAudioManager* audio = Audio()) audio->PlaySound(name, pitch, cooldown);
}

void SoundPlayer::PlayMusic(std::string_view name, float fadeTime) const {
    if (varno::IAudioManager* audio = Audio()) audio->PlayMusic(name, fadeTime);
}

}  // namespace zaffle
