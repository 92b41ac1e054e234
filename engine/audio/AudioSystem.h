#pragma once
// AudioSystem: the engine facility behind every AudioSource (engine.Get<AudioSystem>(), or
// Of(component)). It owns the backend - the recording one until the program installs
// another - hands out voice ids, applies the master volume (MasterVolume.h) to every voice
// when it changes, and once per frame lets the backend advance and the sources drop the
// voices that have ended.
#include "engine/audio/AudioBackend.h"
#include "engine/reactive/Event.h"
#include "engine/runtime/Disposable.h"

#include <memory>
#include <span>
#include <vector>

namespace varno::engine {

class AudioSource;
class Component;
class Engine;
class MasterVolume;
class RecordingAudioBackend;

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the engine a component lives in (made on first use), or, for
    // TryOf, nullptr once it is gone while the engine shuts down.
    static AudioSystem& Of(const Component& component);
    static AudioSystem* TryOf(const Component& component);

    // nullptr puts the recording backend back. What the old backend plays is stopped.
    void SetBackend(std::shared_ptr<IAudioBackend> backend);
    IAudioBackend& backend() const { return *m_backend; }
    RecordingAudioBackend& recorder() const { return *m_recorder; }
    float MasterVolumeValue() const;

    // Seconds since start on the clock's real time: sound runs at the pace of the clock.
    double Now() const;
    VoiceId NextVoiceId() { return ++m_lastVoice; }

    // Sources list themselves while active and enabled.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::span<AudioSource* const> Sources() const { return m_sources; }

private:
    void Update();
    void OnMasterVolume(float volume);

    Engine& m_engine;
    MasterVolume& m_master;
    std::shared_ptr<RecordingAudioBackend> m_recorder;
    std::shared_ptr<IAudioBackend> m_backend;
    std::vector<AudioSource*> m_sources;
    VoiceId m_lastVoice = 0;
    EventToken m_masterToken = kNoEventToken;
    Subscription m_hook;
};

}  // namespace varno::engine
