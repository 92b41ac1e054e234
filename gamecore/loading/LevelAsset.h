#pragma once
// A loaded level resource: an object template (the level object is made from it) or a
// configuration asset (handed to the scene's own level object). Both empty when the load
// completed without an asset.
#include "engine/assets/ConfigAsset.h"
#include "engine/scene/ObjectTemplate.h"

#include <memory>

namespace varno {

struct LevelAsset {
    std::shared_ptr<engine::ObjectTemplate> Template;
    std::shared_ptr<engine::ConfigAsset> Config;

    explicit operator bool() const { return Template || Config; }
};

}  // namespace varno
