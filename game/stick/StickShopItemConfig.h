#pragma once
// The shop configuration of a stick skin: a reward whose item is a StickItem and whose
// PrefabReference is the stick's object template, which the level spawns for the equipped
// stick. Found by item identifier through RewardsResourcesManager.
//
// Content form ("$type": "StickShopItemConfig", the asset's name is the item id):
//   { "PrefabReference": "<guid of the stick template>", "IsDefault": true, "Price": 0 }
#include "core/modules/rewards/RewardConfig.h"
#include "engine/assets/AssetReference.h"

#include <string_view>

namespace zaffle {

class StickShopItemConfig : public varno::RewardConfig {
public:
    static constexpr std::string_view AssetTypeName = "StickShopItemConfig";

    // The stick's template; an empty reference spawns no stick.
    varno::engine::AssetReference PrefabReference;
    double Price = 0.0;
    bool IsDefault = false;

    // A new equipable StickItem named after this configuration.
    std::shared_ptr<varno::IItem> GetRewardItem() const override;
    void ReadValues(const varno::engine::Json& values) override;
    void WriteValues(varno::engine::Json& out) const override;
};

}  // namespace zaffle
