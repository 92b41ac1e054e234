/*
 * Builds one audio entry from its JSON object and brings the volume into 0 to 1, so a stored 1.5
 * becomes 1.
 */
#include "core/modules/audio/AudioConfig.h"

#include "engine/json/JsonMembers.h"

#include <algorithm>

namespace varno {

AudioConfig AudioConfig::FromJson(const engine::Json& json) {
    engine::RequireObject(json, "an audio entry");
    AudioConfig config;
    engine::ReadMember(json, "audioClipName", config.audioClipName);
    // Without this member the default reference stays, so audioClip is not null for the commands
    // that dereference it.
    if (auto clip = json.find("audioClip"); clip != json.end())
        config.audioClip = std::make_shared<AssetReferenceAudioClip>(engine::AssetReference::FromJson(*clip).AssetGUID());
    engine::ReadMember(json, "volume", config.volume);
    config.volume = std::clamp(config.volume, 0.0f, 1.0f);
    return config;
}

}  // namespace varno
