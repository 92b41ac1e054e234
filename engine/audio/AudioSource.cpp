/*
 * Plays clips by starting voices on the audio system's backend and remembering their ids: one for
 * the source's own clip, a list for one-shots. Setters store the value first and then push it to
 * the running voices, so a setting made while disabled is used by the next voice started. OnEnable
 * lists the source with the system and OnDisable takes it off; in between, the system calls back
 * to drop ended voices and to reapply volumes. An id of 0 means no voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/debug/Log.h"

#include <algorithm>
#include <cmath>

namespace varno::engine {
namespace {

// std::clamp would let NaN through, so NaN becomes the low bound: volume 0, pitch 0.05.
float Clamp(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

}  // namespace

// The voice ids and m_registered keep their defaults, so the copy never touches the original's
// voices and lists itself in its own OnEnable.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      m_clip(other.m_clip),
      m_volume(other.m_volume),
      m_pitch(other.m_pitch),
      m_loop(other.m_loop),
      m_mute(other.m_mute) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == m_clip) return;
    // Another clip ends what the old one plays; the next Play starts the new one.
    if (m_main)
        if (AudioSystem* system = AudioSystem::TryOf(*this)) system->backend().Stop(m_main, system->Now());
    m_main = 0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    const float clamped = Clamp(volume, 0.0f, 1.0f);
    if (clamped == m_volume) return;
    m_volume = clamped;
    ApplyVolumes();
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = Clamp(pitch, kMinPitch, kMaxPitch);
    if (clamped == m_pitch) return;
    m_pitch = clamped;
    AudioSystem* system = m_registered ? AudioSystem::TryOf(*this) : nullptr;
    if (!system) return;
    if (m_main) system->backend().SetPitch(m_main, m_pitch);
    for (const Voice& voice : m_oneShots) system->backend().SetPitch(voice.id, m_pitch);
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    ApplyVolumes();
}

void AudioSource::Play() {
    AudioSystem* system = Playable("Play");
    if (!system) return;
    if (m_main) system->backend().Stop(m_main, system->Now());
    // Cleared before the clip check, so a source without a clip does not keep the id of a stopped
    // voice.
    m_main = 0;
    if (!m_clip) {
        Log::Warning("Audio source '{}' has no clip to play", name());
        return;
    }
    m_main = StartVoice(*system, *m_clip, 1.0f, m_loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioSystem* system = Playable("PlayOneShot");
    if (!system) return;
    if (!clip) {
        Log::Warning("Audio source '{}' was given no clip to play once", name());
        return;
    }
    // NaN needs its own test because std::max would return it here. There is no upper limit: scale
    // 2 on volume 0.4 is heard at 0.8.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    // A voice the backend refused has id 0 and is not listed.
    if (VoiceId id = StartVoice(*system, *clip, scale, false)) m_oneShots.push_back({id, scale});
}

void AudioSource::Stop() { StopVoices(); }

bool AudioSource::isPlaying() const {
    if (!m_main) return false;
    AudioSystem* system = AudioSystem::TryOf(*this);
    // Asks the backend, so an ended clip is noticed even before the per-frame clean-up resets
    // m_main.
    return system && system->backend().IsPlaying(m_main);
}

void AudioSource::OnEnable() {
    AudioSystem::Of(*this).Add(*this);
    m_registered = true;
}

void AudioSource::OnDisable() {
    // Must run while m_registered is still true; otherwise StopVoices would forget the ids without
    // stopping the voices.
    StopVoices();
    if (!m_registered) return;
    if (AudioSystem* system = AudioSystem::TryOf(*this)) system->Remove(*this);
    m_registered = false;
}

AudioSystem* AudioSource::Playable(const char* what) const {
    if (!m_registered || !isActiveAndEnabled() || IsDestroying()) {
        Log::Warning("Audio source '{}' is not active and enabled: {} plays nothing", name(), what);
        return nullptr;
    }
    // Can still be nullptr while the engine shuts down, this time without a warning.
    return AudioSystem::TryOf(*this);
}

VoiceId AudioSource::StartVoice(AudioSystem& system, const AudioClip& clip, float scale, bool loop) const {
    VoiceStart start;
    // The id is used up even if the backend refuses the voice, so ids are not handed out twice.
    start.id = system.NextVoiceId();
    start.clip = &clip;
    start.source = name();
    start.volume = Heard(system, scale);
    start.pitch = m_pitch;
    start.loop = loop;
    start.muted = m_mute;
    start.time = system.Now();
    return system.backend().Start(start) ? start.id : 0;
}

float AudioSource::Heard(const AudioSystem& system, float scale) const {
    if (m_mute) return 0.0f;
    // The clamp comes before the master volume: volume 0.5, scale 3 and master 0.5 give 1.5, cut
    // to 1, heard at 0.5. Clamping last would give 0.75.
    return std::clamp(m_volume * scale, 0.0f, 1.0f) * system.MasterVolumeValue();
}

void AudioSource::StopVoices() {
    AudioSystem* system = m_registered ? AudioSystem::TryOf(*this) : nullptr;
    if (system) {
        const double now = system->Now();
        if (m_main) system->backend().Stop(m_main, now);
        for (const Voice& voice : m_oneShots) system->backend().Stop(voice.id, now);
    }
    // Done without a system as well, so no ids are left behind.
    ForgetVoices();
}

void AudioSource::DropEndedVoices(const IAudioBackend& backend) {
    if (m_main && !backend.IsPlaying(m_main)) m_main = 0;
    std::erase_if(m_oneShots, [&backend](const Voice& voice) { return !backend.IsPlaying(voice.id); });
}

void AudioSource::ApplyVolumes() {
    AudioSystem* system = m_registered ? AudioSystem::TryOf(*this) : nullptr;
    if (!system) return;
    if (m_main) system->backend().SetVolume(m_main, Heard(*system, 1.0f));
    // Recomputed from each one-shot's stored scale, which is how unmuting brings back its own
    // level.
    for (const Voice& voice : m_oneShots) system->backend().SetVolume(voice.id, Heard(*system, voice.scale));
}

void AudioSource::ForgetVoices() {
    m_main = 0;
    m_oneShots.clear();
}

}  // namespace varno::engine
