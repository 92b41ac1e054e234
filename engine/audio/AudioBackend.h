#pragma once
// IAudioBackend: what turns the audio model into sound. The AudioSystem facility drives it:
// each source asks it to start a voice (one clip playing once or looped), to change a
// voice's volume or pitch, and to stop it; the backend says whether a voice still plays.
// The volume a backend receives is the one to be heard: the source's volume and the
// one-shot's scale, 0 while the source is muted, times the master volume.
//
// The recording backend serves headless runs and tests (RecordingAudioBackend.h); the
// desktop program installs the SDL2_mixer one (engine/audio/sdl).
#include <cstdint>
#include <string_view>

namespace varno::engine {

struct AudioClip;

// Names one voice across its life; the audio system hands them out, never 0.
using VoiceId = std::uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    std::string_view source;  // the name of the source's object, for records and log lines
    float volume = 1.0f;      // heard, in [0, 1]
    float pitch = 1.0f;       // playback speed: 2 is an octave up and half as long
    bool loop = false;
    bool muted = false;       // why the volume is 0, for records
    double time = 0.0;        // seconds since start
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // False when the clip cannot be played (a file the backend cannot read: it logs why).
    virtual bool Start(const VoiceStart& voice) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice, double time) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // A voice plays from its start until it is stopped or, unless looped, its clip has ended.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Once per frame, before the sources ask which of their voices still play.
    virtual void Update(double /*time*/) {}
    // The master volume changed (already applied to every voice's volume).
    virtual void OnMasterVolume(float /*volume*/, double /*time*/) {}
};

}  // namespace varno::engine
