#pragma once
// SoundPlayer: how a part of the game's content reaches the audio service. It takes the
// service from the container when there is one (tools and tests often run without sound) and
// lets go of it once the service's object is gone, so a sound asked for late - by a panel
// shutting down after the service - plays nothing rather than reaching a destroyed object.
//
//   SoundPlayer m_sounds;
//   void Inject(DiContainer& c) override { m_sounds.Inject(c); }
//   m_sounds.PlaySound(sounds::kSplash);
#include <memory>
#include <string_view>

namespace varno {
class IAudioManager;
namespace engine {
class DiContainer;
}
}  // namespace varno

namespace zaffle {

class SoundPlayer {
public:
    void Inject(varno::engine::DiContainer& container);

    // The service while it lives, else nullptr.
    varno::IAudioManager* Audio() const;
    void PlaySound(std::string_view name, float pitch = 1.0f, float cooldown = 0.0f) const;
    void PlayMusic(std::string_view name, float fadeTime) const;

private:
    varno::IAudioManager* m_audio = nullptr;
    // Set when the service is a component: its lifetime.
    std::weak_ptr<const void> m_lifetime;
    bool m_tracked = false;
};

}  // namespace zaffle
