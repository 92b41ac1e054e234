#pragma once
// SdlMixerBackend: sound in the desktop program, through SDL2_mixer. Each voice is one
// mixer channel (more are allocated when all are busy); clips are decoded once per file and
// kept, and a voice at another pitch plays a resampled copy (kept per file and pitch), so a
// pitch change reaches the voices started after it.
//
// Open tries the system's audio device, then SDL's dummy driver, which mixes in real time
// for no one (machines without a sound card, CI). The mixed output is measured as it leaves
// for the device, so a run can show that its sound was really made.
//
//   auto output = SdlMixerBackend::Open(error);       // nullptr: no audio at all
//   engine.Get<AudioSystem>().SetBackend(output);
#include "engine/audio/AudioBackend.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace varno::engine::sdl {

class SdlMixerBackend final : public IAudioBackend {
public:
    // nullptr with `error` when neither a device nor the dummy driver opens.
    static std::shared_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice, double time) override;
    void SetVolume(VoiceId voice, float volume) override;
    // Takes effect for voices started later (a playing channel cannot change speed).
    void SetPitch(VoiceId, float) override {}
    bool IsPlaying(VoiceId voice) const override;
    void Update(double time) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), and why the device
    // did not open when it fell back to the dummy driver (empty otherwise).
    const std::string& Driver() const { return m_driver; }
    const std::string& DeviceError() const { return m_deviceError; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_outputChannels; }
    // Seconds of output mixed so far, and the loudest sample among them (0..1).
    double SecondsMixed() const;
    float LoudestMixed() const;

private:
    SdlMixerBackend() = default;
    // The decoded clip at that pitch, made on first use; nullptr (warned once) when the file
    // cannot be decoded.
    Mix_Chunk* Chunk(const std::filesystem::path& file, float pitch, const std::string& clip);
    int FreeChannel();
    static void MeasureMix(void* self, std::uint8_t* stream, int length);

    struct Pitched {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    std::string m_driver;
    std::string m_deviceError;
    int m_frequency = 0;
    int m_outputChannels = 0;
    bool m_open = false;
    bool m_sixteenBit = false;  // the device format, which pitching and measuring read
    std::map<std::filesystem::path, Mix_Chunk*> m_chunks;  // nullptr: cannot be decoded
    std::map<std::pair<std::filesystem::path, int>, Pitched> m_pitched;  // by file and pitch in hundredths
    std::unordered_map<VoiceId, int> m_voiceChannel;
    std::vector<VoiceId> m_channelVoice;  // by channel; 0 when free
    std::atomic<std::uint64_t> m_samplesMixed{0};
    std::atomic<int> m_loudest{0};
};

}  // namespace varno::engine::sdl
