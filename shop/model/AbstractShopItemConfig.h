#pragma once
// AbstractShopItemConfig: a reward that the shop sells. Besides the reward's identifier it
// holds how the item is obtained (price type and price), from which level a plain-tab item
// can be had, its icons and the 3D template of the skin (the level spawns the equipped
// stick's, the shop previews it).
//
// Content form (members of a concrete configuration):
//   { "PrefabReference": "<guid>", "PriceType": "Coins", "Price": 300, "UnlockLevel": 3,
//     "Icon": "stick_mint_icon", "LockedIcon": "locked_icon", "IsDefault": false }
#include "core/modules/rewards/RewardConfig.h"
#include "engine/assets/AssetReference.h"
#include "shop/model/ShopPriceType.h"

#include <string>

namespace varno {

class AbstractShopItemConfig : public RewardConfig {
public:
    engine::AssetReference PrefabReference;
    ShopPriceType PriceType = ShopPriceType::Coins;
    double Price = 0.0;
    int UnlockLevel = 0;
    std::string Icon;
    std::string LockedIcon;
    bool IsDefault = false;

    // Whether the item this configuration grants can be equipped.
    bool CanEquip() const;

    void ReadValues(const engine::Json& values) override;
    void WriteValues(engine::Json& out) const override;

protected:
    AbstractShopItemConfig() = default;
};

// A configuration whose reward is a fresh TItem named after it, with amount 1.
template <typename TItem>
class ShopItemConfigOf : public AbstractShopItemConfig {
public:
    std::shared_ptr<IItem> GetRewardItem() const override {
        auto item = std::make_shared<TItem>();
        item->SetId(Id());
        item->SetValue(1.0);
        return item;
    }
};

}  // namespace varno
