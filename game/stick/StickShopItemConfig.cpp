/*
 * Creates the item that a stick's shop configuration grants, and carries the configuration's
 * template reference, price and default flag between its fields and JSON.
 */
#include "game/stick/StickShopItemConfig.h"

#include "game/stick/ShopItems.h"

namespace zaffle {

std::shared_ptr<varno::IItem> StickShopItemConfig::GetRewardItem() const {
    auto item = std::make_shared<StickItem>();
    item->SetId(Id());
    item->SetValue(1.0);
    return item;
}

// A key that is absent leaves its field as it was, while a price or flag of the wrong JSON type
// throws from get.
void StickShopItemConfig::ReadValues(const varno::engine::Json& values) {
    if (auto it = values.find("PrefabReference"); it != values.end())
        PrefabReference = varno::engine::AssetReference::FromJson(*it);
    if (auto it = values.find("Price"); it != values.end()) Price = it->get<double>();
    if (auto it = values.find("IsDefault"); it != values.end()) IsDefault = it->get<bool>();
}

void StickShopItemConfig::WriteValues(varno::engine::Json& out) const {
    out["PrefabReference"] = PrefabReference.AssetGUID();
    out["Price"] = Price;
    out["IsDefault"] = IsDefault;
}

}  // namespace zaffle
