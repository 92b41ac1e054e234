#pragma once
// The shop configurations of the game's skins: sticks, fillings and piece fillings. Each
// grants a fresh equipable item of its class named after the configuration. A stick's
// PrefabReference is its object template, which the level spawns for the equipped stick and
// the shop previews. Found by item identifier through RewardsResourcesManager.
//
// Content form ("$type": "StickShopItemConfig", the asset's name is the item id):
//   { "PrefabReference": "<guid of the stick template>", "IsDefault": true, "Price": 0, "Icon": "..." }
#include "game/stick/ShopItems.h"
#include "shop/model/AbstractShopItemConfig.h"

#include <string_view>

namespace zaffle {

class StickShopItemConfig final : public varno::ShopItemConfigOf<StickItem> {
public:
    static constexpr std::string_view AssetTypeName = "StickShopItemConfig";
};

class FillingShopItemConfig final : public varno::ShopItemConfigOf<FillingItem> {
public:
    static constexpr std::string_view AssetTypeName = "FillingShopItemConfig";
};

class PieceFillingShopItemConfig final : public varno::ShopItemConfigOf<PieceFillingItem> {
public:
    static constexpr std::string_view AssetTypeName = "PieceFillingShopItemConfig";
};

}  // namespace zaffle
