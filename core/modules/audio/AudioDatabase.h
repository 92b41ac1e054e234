#pragma once
// The audio database: the sounds and music tracks the game can ask for by name. A
// configuration asset, kept in the built-in resources ("AudioDatabase"):
//
//   { "$type": "AudioDatabase",
//     "audioClips": [ { "audioClipName": "Win", "audioClip": "3c5e...", "volume": 0.8 }, ... ] }
#include "core/modules/audio/AudioConfig.h"
#include "engine/assets/ConfigAsset.h"

#include <string_view>
#include <vector>

namespace varno {

class IAudioDatabase {
public:
    virtual ~IAudioDatabase() = default;
    // The first entry of that exact name, or nullptr.
    virtual const AudioConfig* GetSoundByName(std::string_view soundName) const = 0;
};

class AudioDatabase final : public engine::ConfigAsset, public IAudioDatabase {
public:
    static constexpr std::string_view AssetTypeName = "AudioDatabase";
    static constexpr std::string_view ResourceName = "AudioDatabase";
    using Interfaces = std::tuple<IAudioDatabase>;

    std::vector<AudioConfig> audioClips;

    const AudioConfig* GetSoundByName(std::string_view soundName) const override;
    void ReadValues(const engine::Json& values) override;
};

}  // namespace varno
