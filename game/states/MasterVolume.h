#pragma once
// MasterVolume: the game's master audio volume, one per engine (engine.Get<MasterVolume>()).
// The states mute it while an interstitial plays and restore it afterwards. The engine has
// no audio output yet, so the value is kept here; the audio backend reads it once there is
// one.
namespace varno::engine {
class Component;
class Engine;
}  // namespace varno::engine

namespace zaffle {

class MasterVolume {
public:
    explicit MasterVolume(varno::engine::Engine&) {}
    // The volume of the engine the component lives in.
    static MasterVolume& Of(const varno::engine::Component& component);

    float Volume() const { return m_volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);

private:
    float m_volume = 1.0f;
};

}  // namespace zaffle
