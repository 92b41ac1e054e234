#pragma once
// Where an asset can be loaded from, as LoadResourceLocationsAsync answers: enough to start
// a load of the right type without reading the catalogue again.
#include "engine/assets/AssetKind.h"

#include <string>
#include <vector>

namespace varno::engine {

struct ResourceLocation {
    std::string guid;
    std::string address;
    AssetKind resourceType = AssetKind::TextAsset;
    std::vector<std::string> labels;

    // The key a load of this location uses.
    const std::string& PrimaryKey() const { return guid; }
};

using ResourceLocationList = std::vector<ResourceLocation>;

}  // namespace varno::engine
