#pragma once
// LevelPlatforms: the platform templates a level picks from, one list per kind.
//
// Content form (resources/LevelPlatforms.json):
//   { "$type": "LevelPlatforms", "m_positivePlatforms": ["<guid>", ...],
//     "m_negativePlatforms": [...], "m_emptyPlatforms": [...] }
#include "engine/assets/AssetReference.h"
#include "engine/assets/ConfigAsset.h"
#include "game/track/TypePlatform.h"

#include <string_view>
#include <vector>

namespace zaffle {

namespace engine = varno::engine;

class LevelPlatforms final : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "LevelPlatforms";
    static constexpr std::string_view ResourceName = "LevelPlatforms";

    std::vector<engine::AssetReference> m_positivePlatforms;
    std::vector<engine::AssetReference> m_negativePlatforms;
    std::vector<engine::AssetReference> m_emptyPlatforms;

    const std::vector<engine::AssetReference>& PositivePlatforms() const { return m_positivePlatforms; }
    const std::vector<engine::AssetReference>& NegativePlatforms() const { return m_negativePlatforms; }
    const std::vector<engine::AssetReference>& EmptyPlatforms() const { return m_emptyPlatforms; }
    // The list of a kind; throws std::out_of_range for a kind outside the three.
    const std::vector<engine::AssetReference>& ForKind(TypePlatform kind) const;

    void ReadValues(const engine::Json& values) override;
};

}  // namespace zaffle
