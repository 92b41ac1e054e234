#pragma once
// RecordingAudioBackend: the backend of headless runs and tests. It makes no sound; it keeps
// what was played - which clip, on which source, when, at which volume and pitch - and plays
// each voice for its clip's length (read from the WAV header, scaled by the pitch), so
// sources report playing and ending as they would with sound.
//
// Every start is also one info line, which is how a headless run shows what it played:
//   Audio play 'Sounds/Win' on Sounds: volume 0.80, pitch 1.00 at 12.350 s
//   Audio play 'Music/Level' on Music: volume 0.00, pitch 1.00, looping (muted) at 3.100 s
// and so are explicit stops and master volume changes:
//   Audio stop 'Music/Level' on Music at 20.000 s
//   Audio master volume 0.00 at 20.500 s
//
// The record keeps the most recent kKeptPlays starts, so a long run holds its memory flat.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/WavInfo.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace varno::engine {

struct AudioPlayRecord {
    VoiceId voice = 0;
    std::string clip;    // the clip's name (its catalogue address)
    std::string source;  // the source's object name
    float volume = 0.0f; // heard when it started
    float pitch = 1.0f;
    bool loop = false;
    bool muted = false;
    double time = 0.0;
};

class RecordingAudioBackend final : public IAudioBackend {
public:
    static constexpr std::size_t kKeptPlays = 4096;

    bool Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice, double time) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(double time) override;
    void OnMasterVolume(float volume, double time) override;

    // The starts kept, oldest first, and how many there were in all.
    const std::deque<AudioPlayRecord>& Plays() const { return m_plays; }
    std::int64_t PlayCount() const { return m_playCount; }
    void ClearPlays() { m_plays.clear(); }
    // The volume a playing voice has now; none once it has ended.
    std::optional<float> VoiceVolume(VoiceId voice) const;
    std::size_t PlayingVoices() const { return m_voices.size(); }
    float MasterVolume() const { return m_master; }

    // The info lines (on by default).
    void SetLogging(bool logging) { m_logging = logging; }

private:
    struct Voice {
        std::string clip;
        std::string source;
        double length = 0.0;    // seconds of the clip at pitch 1
        double position = 0.0;  // seconds into the clip
        double lastTime = 0.0;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    // The clip's length, read once per file; none (with one warning) when it cannot be read.
    std::optional<double> ClipLength(const std::filesystem::path& file, const std::string& clip);

    std::unordered_map<VoiceId, Voice> m_voices;
    std::map<std::filesystem::path, std::optional<double>> m_lengths;
    std::deque<AudioPlayRecord> m_plays;
    std::int64_t m_playCount = 0;
    float m_master = 1.0f;
    bool m_logging = true;
};

}  // namespace varno::engine
