#pragma once
// MasterVolume: the volume over every sound the engine plays, one per engine
// (engine.Get<MasterVolume>(), or Of(component)). The game mutes it while an interstitial
// plays and restores it afterwards; the audio system applies it to every voice at once.
#include "engine/reactive/Event.h"

namespace varno::engine {

class Component;
class Engine;

class MasterVolume {
public:
    explicit MasterVolume(Engine&) {}
    MasterVolume(const MasterVolume&) = delete;
    MasterVolume& operator=(const MasterVolume&) = delete;

    // The volume of the engine the component lives in.
    static MasterVolume& Of(const Component& component);

    float Volume() const { return m_volume; }
    // Clamped to [0, 1]; Changed is raised when the value changes.
    void SetVolume(float volume);

    Event<float> Changed;

private:
    float m_volume = 1.0f;
};

}  // namespace varno::engine
