/*
 * Simulates playback against the time its caller passes in, without producing sound. Start
 * resolves the clip's length, adds a play record and puts a voice in m_voices; Update moves the
 * voices forward and erases those that ran out. A voice counts as playing for as long as it is in
 * that map, so the other voice methods are lookups by id that pass over an unknown one. A clip's
 * end is noticed at the next Update, not at the moment it falls due.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/assets/AssetTypes.h"
#include "engine/debug/Log.h"

#include <algorithm>

namespace varno::engine {

bool RecordingAudioBackend::Start(const VoiceStart& start) {
    if (!start.clip) return false;
    // Without a length the voice's end could not be worked out, so the start is refused before it
    // is recorded or counted.
    std::optional<double> length = ClipLength(start.clip->file, start.clip->name);
    if (!length) return false;

    Voice voice;
    voice.clip = start.clip->name;
    voice.source = std::string(start.source);
    voice.length = *length;
    voice.lastTime = start.time;
    voice.volume = start.volume;
    voice.pitch = start.pitch;
    voice.loop = start.loop;
    if (m_logging)
        Log::Info("Audio play '{}' on {}: volume {:.2f}, pitch {:.2f}{}{} at {:.3f} s", voice.clip, voice.source,
                  voice.volume, voice.pitch, voice.loop ? ", looping" : "", start.muted ? " (muted)" : "", start.time);

    if (m_plays.size() == kKeptPlays) m_plays.pop_front();
    m_plays.push_back(
        {start.id, voice.clip, voice.source, start.volume, start.pitch, start.loop, start.muted, start.time});
    // Goes on counting past the limit: after 5000 starts this is 5000 while m_plays holds the last
    // 4096.
    ++m_playCount;
    m_voices.insert_or_assign(start.id, std::move(voice));
    return true;
}

void RecordingAudioBackend::Stop(VoiceId id, double time) {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    if (m_logging) Log::Info("Audio stop '{}' on {} at {:.3f} s", it->second.clip, it->second.source, time);
    m_voices.erase(it);
}

void RecordingAudioBackend::SetVolume(VoiceId id, float volume) {
    if (auto it = m_voices.find(id); it != m_voices.end()) it->second.volume = volume;
}

void RecordingAudioBackend::SetPitch(VoiceId id, float pitch) {
    if (auto it = m_voices.find(id); it != m_voices.end()) it->second.pitch = pitch;
}

bool RecordingAudioBackend::IsPlaying(VoiceId id) const { return m_voices.contains(id); }

std::optional<float> RecordingAudioBackend::VoiceVolume(VoiceId id) const {
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return std::nullopt;
    return it->second.volume;
}

void RecordingAudioBackend::Update(double time) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& voice = it->second;
        // A 3 s clip at pitch 1.5 ends after 2 s. A time earlier than the last one adds nothing.
        voice.position += std::max(0.0, time - voice.lastTime) * voice.pitch;
        voice.lastTime = time;
        if (!voice.loop && voice.position >= voice.length) it = m_voices.erase(it);
        else ++it;
    }
}

void RecordingAudioBackend::OnMasterVolume(float volume, double time) {
    m_master = volume;
    if (m_logging) Log::Info("Audio master volume {:.2f} at {:.3f} s", volume, time);
}

std::optional<double> RecordingAudioBackend::ClipLength(const std::filesystem::path& file, const std::string& clip) {
    if (auto known = m_lengths.find(file); known != m_lengths.end()) return known->second;
    std::string error;
    std::optional<WavInfo> info = ReadWavInfo(file, error);
    std::optional<double> length;
    if (info) length = info->Seconds();
    else Log::Warning("Audio clip '{}' ({}) cannot be played: {}", clip, file.string(), error);
    // A failed read is stored too, as an empty optional, so a bad file is parsed and warned about
    // once.
    m_lengths.emplace(file, length);
    return length;
}

}  // namespace varno::engine
