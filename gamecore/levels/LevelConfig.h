#pragma once
// Base of per-level configuration assets. A level resource may be such an asset instead of
// an object template; the level loader then hands it to the scene's level object.
#include "engine/assets/ConfigAsset.h"

namespace varno {

class LevelConfig : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "LevelConfig";

    LevelConfig() = default;
    ~LevelConfig() override = default;
};

}  // namespace varno
