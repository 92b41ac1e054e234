#pragma once
// Maps level resource identifiers (the sublevel ids of the level order) to loadable assets:
// two parallel arrays, `Levels[i]` being the asset that `LevelInfos[i]` describes.
//
// Content form ("$type": "LevelsConfigAddressable"):
//   { "Levels": ["<guid>", { "guid": "<guid>" }, ...],
//     "LevelInfos": [ { "Name": "forest_1", "NeedInstantiate": true }, ... ] }
#include "engine/assets/AssetReference.h"
#include "engine/assets/ConfigAsset.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class LevelsConfigAddressable : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "LevelsConfigAddressable";

    struct LevelInfo {
        std::string Name;
        // Kept with the descriptor; the loader decides by the asset's kind.
        bool NeedInstantiate = false;
    };

    // The first descriptor named `levelId` (ordinal comparison). Throws std::out_of_range for
    // an identifier no descriptor names: every sublevel id must have one.
    const LevelInfo& GetLevelInfo(std::string_view levelId) const;
    // The asset of that descriptor, as a fresh (unloaded) reference. Throws std::out_of_range
    // as GetLevelInfo, and when the descriptor has no asset at its index.
    engine::AssetReference GetLevel(std::string_view levelId) const;

    void ReadValues(const engine::Json& values) override;

    std::vector<engine::AssetReference> Levels;
    std::vector<LevelInfo> LevelInfos;

private:
    std::size_t IndexOf(std::string_view levelId) const;
};

}  // namespace varno
