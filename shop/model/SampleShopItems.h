/*
 * Pairs two concrete item classes with the configurations that grant them. ShopItemConfigOf
 * creates a fresh item of the paired class, so the configuration type named in content decides the
 * class of the reward.
 */
#pragma once
// The framework's sample skins: an equipable item and its configuration each, for games
// that sell plain skins and decorations.
#include "core/modules/model/Item.h"
#include "shop/model/AbstractShopItemConfig.h"

#include <string_view>

namespace varno {

class EquipableShopItem : public Item {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool isEquipable) override { m_isEquipable = isEquipable; }

private:
    // Equipable until SetIsEquipable says otherwise, so a freshly made reward starts out wearable.
    bool m_isEquipable = true;
};

// A class of its own because the equipped item is looked up by class: a skin and a decoration do
// not displace each other.
class SkinShopItem final : public EquipableShopItem {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Shop.Items.SkinShopItem";
    static constexpr std::string_view ModuleName = "Varno.Modules.Shop";
};

class DecorShopItem final : public EquipableShopItem {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Shop.Items.DecorShopItem";
    static constexpr std::string_view ModuleName = "Varno.Modules.Shop";
};

class SkinShopItemConfig final : public ShopItemConfigOf<SkinShopItem> {
public:
    static constexpr std::string_view AssetTypeName = "SkinShopItemConfig";
};

class DecorShopItemConfig final : public ShopItemConfigOf<DecorShopItem> {
public:
    static constexpr std::string_view AssetTypeName = "DecorShopItemConfig";
};

}  // namespace varno
