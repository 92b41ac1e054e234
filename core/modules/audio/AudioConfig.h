#pragma once
// AudioConfig: one entry of the audio database - a name the game asks for, the clip it plays
// and its volume. Copies share the clip reference, so the clip loads once for all of them.
//
//   { "audioClipName": "Win", "audioClip": "3c5e...", "volume": 0.8 }
//
// "audioClip" is the clip's catalogue GUID (or { "guid": ... }).
#include "core/modules/audio/AssetReferenceAudioClip.h"
#include "engine/json/Json.h"

#include <memory>
#include <string>

namespace varno {

struct AudioConfig {
    std::string audioClipName;
    std::shared_ptr<AssetReferenceAudioClip> audioClip = std::make_shared<AssetReferenceAudioClip>();
    float volume = 1.0f;

    // Throws JsonError naming the member that has the wrong kind.
    static AudioConfig FromJson(const engine::Json& json);
};

}  // namespace varno
