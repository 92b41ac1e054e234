/*
 * Connects the audio sources to one backend and to the master volume. Sources add and remove
 * themselves; a late-update hook advances the backend and clears ended voices, and a subscription
 * passes volume changes on. The source list holds plain pointers, so a source must remove itself
 * before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterVolume.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace varno::engine {

// m_backend copies m_recorder, so m_recorder must stay declared before it in the class.
AudioSystem::AudioSystem(Engine& engine)
    : m_engine(engine),
      m_master(engine.Get<MasterVolume>()),
      m_recorder(std::make_shared<RecordingAudioBackend>()),
      m_backend(m_recorder),
      m_hook(engine.Loop().AddScopedHook(FramePhase::LateUpdate, "audio", [this] { Update(); }, 1000)) {
    m_masterToken = m_master.Changed.Subscribe([this](float volume) { OnMasterVolume(volume); });
}

AudioSystem::~AudioSystem() {
    // The hook and the subscription both captured `this`, so they end before anything else.
    m_hook.Dispose();
    m_master.Changed.Unsubscribe(m_masterToken);
    // Sources outlive the facility while the engine shuts down: they must not reach for it.
    for (AudioSource* source : m_sources) {
        source->ForgetVoices();
        // Makes a later OnDisable return early instead of looking for the system.
        source->m_registered = false;
    }
    m_sources.clear();
}

AudioSystem& AudioSystem::Of(const Component& component) {
    return component.gameObject().manager().engine().Get<AudioSystem>();
}

AudioSystem* AudioSystem::TryOf(const Component& component) {
    return component.gameObject().manager().engine().TryGet<AudioSystem>();
}

void AudioSystem::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    // Null while the recorder is already in use therefore changes nothing and stops no voice.
    if (!backend) backend = m_recorder;
    if (backend == m_backend) return;
    const double now = Now();
    for (AudioSource* source : m_sources) {
        // The ids belong to the old backend, so voices are stopped there before the swap. Sources
        // stay listed but are silent until played again.
        if (source->m_main) m_backend->Stop(source->m_main, now);
        for (const auto& voice : source->m_oneShots) m_backend->Stop(voice.id, now);
        source->ForgetVoices();
    }
    m_backend = std::move(backend);
    // Otherwise the new backend would not hear of the volume until its next change.
    m_backend->OnMasterVolume(m_master.Volume(), now);
}

float AudioSystem::MasterVolumeValue() const { return m_master.Volume(); }

double AudioSystem::Now() const { return m_engine.Time().realtimeSinceStartup; }

void AudioSystem::Add(AudioSource& source) {
    // A second entry would make every pass visit the source twice.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(m_sources, &source); }

void AudioSystem::Update() {
    // The backend advances first, so voices it finds ended are dropped in the same frame.
    m_backend->Update(Now());
    for (AudioSource* source : m_sources) source->DropEndedVoices(*m_backend);
}

void AudioSystem::OnMasterVolume(float volume) {
    m_backend->OnMasterVolume(volume, Now());
    // ApplyVolumes reads the level from m_master, not from `volume`, so the new value must be
    // stored there before Changed fires.
    for (AudioSource* source : m_sources) source->ApplyVolumes();
}

}  // namespace varno::engine
