/*
 * Reads the audio entries from JSON and finds them by name with a linear scan.
 */
#include "core/modules/audio/AudioDatabase.h"

#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

// The pointer leads into audioClips, so it holds only until that vector changes, as it does in
// ReadValues.
const AudioConfig* AudioDatabase::GetSoundByName(std::string_view soundName) const {
    for (const AudioConfig& config : audioClips)
        if (config.audioClipName == soundName) return &config;
    return nullptr;
}

void AudioDatabase::ReadValues(const engine::Json& values) {
    engine::Json entries = engine::Json::array();
    if (!engine::ReadMember(values, "audioClips", entries)) return;
    if (!entries.is_array()) throw engine::JsonError("Member 'audioClips': expected an array");
    // Entries collect here first: if one throws, the list in use stays as it was.
    std::vector<AudioConfig> read;
    read.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        try {
            read.push_back(AudioConfig::FromJson(entries[i]));
        } catch (const engine::JsonError& e) {
            // The index counts from 0, so the third entry is reported as entry 2.
            throw engine::JsonError(fmt::format("Member 'audioClips', entry {}: {}", i, e.what()));
        }
    }
    audioClips = std::move(read);
}

}  // namespace varno
