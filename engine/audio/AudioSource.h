#pragma once
// AudioSource: a component that plays clips through the engine's audio system.
//
//   source.SetClip(clip); source.SetLoop(true); source.Play();   // the source's own clip
//   source.PlayOneShot(tap, 0.8f);                                // over whatever else plays
//   source.SetMute(true);                                         // keeps playing, unheard
//
// Play restarts the source's clip from its start; one-shots run beside it, each to its end,
// and are not restarted by Play. Stop ends the clip and every one-shot. Volume, mute and
// pitch apply at once to everything the source plays (the volume heard is the source's
// volume times the one-shot's scale, times the master volume); the loop flag applies from
// the next Play, and giving the source another clip stops the one it plays. A source plays only while it is active and enabled: disabling
// or destroying it stops what it plays.
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace varno::engine {

struct AudioClip;
class AudioSystem;

class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    // Copies the settings; nothing of what the original plays.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    // Clamped to [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    // Warn and do nothing when the source is not active and enabled, or has no clip.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    // The source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    std::size_t playingOneShots() const { return m_oneShots.size(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;
        float scale = 1.0f;
    };

    // The system to play through, or nullptr (with a warning naming `what`) when this source
    // cannot play now.
    AudioSystem* Playable(const char* what) const;
    VoiceId StartVoice(AudioSystem& system, const AudioClip& clip, float scale, bool loop) const;
    float Heard(const AudioSystem& system, float scale) const;
    void StopVoices();
    // The audio system calls these: once per frame, when the master volume changes, and when
    // its backend is replaced (the voices were the old backend's).
    void DropEndedVoices(const IAudioBackend& backend);
    void ApplyVolumes();
    void ForgetVoices();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_registered = false;
    VoiceId m_main = 0;
    std::vector<Voice> m_oneShots;
};

}  // namespace varno::engine
