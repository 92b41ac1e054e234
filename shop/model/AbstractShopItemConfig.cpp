/*
 * Loads and saves the settings shared by shop items, on top of those the reward base class
 * handles. Reading accepts the price type as a number or a name, while writing puts out the name,
 * so a saved item reads back the same. A price type that cannot be understood throws, while a
 * missing one leaves the field as it was.
 */
#include "shop/model/AbstractShopItemConfig.h"

#include "engine/json/JsonMembers.h"

#include <algorithm>
#include <cctype>

namespace varno {

std::string_view LowerName(ShopPriceType type) {
    switch (type) {
        case ShopPriceType::Free: return "free";
        case ShopPriceType::Coins: return "coins";
        case ShopPriceType::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enum's named cases; the switch has no default, so
    // compilers can warn when a new type is not handled.
    return "coins";
}

std::optional<ShopPriceType> ParseShopPriceType(const std::string& text) {
    std::string lower = text;
    // The parameter is unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Comparing against LowerName keeps one spelling for reading and writing. A new price type
    // must be added to this list too, or its name will be written but not read.
    for (auto type : {ShopPriceType::Free, ShopPriceType::Coins, ShopPriceType::Rewarded})
        if (lower == LowerName(type)) return type;
    return std::nullopt;
}

bool AbstractShopItemConfig::CanEquip() const {
    // The reward item may be null, and such an item cannot be equipped.
    auto item = GetRewardItem();
    return item && item->IsEquipable();
}

void AbstractShopItemConfig::ReadValues(const engine::Json& values) {
    RewardConfig::ReadValues(values);
    // Both a missing and a null reference keep the current value; null must be caught here, before
    // FromJson sees it.
    if (auto it = values.find("PrefabReference"); it != values.end() && !it->is_null())
        PrefabReference = engine::AssetReference::FromJson(*it);
    if (auto it = values.find("PriceType"); it != values.end()) {
        if (it->is_number_integer()) {
            const int number = it->get<int>();
            // The cast below checks nothing, so 3 or -1 must be stopped here. The upper bound has
            // to grow with the enum.
            if (number < 0 || number > 2) throw engine::JsonError("Member 'PriceType': unknown price type");
            PriceType = static_cast<ShopPriceType>(number);
        } else if (it->is_string()) {
            auto parsed = ParseShopPriceType(it->get<std::string>());
            if (!parsed) throw engine::JsonError("Member 'PriceType': unknown price type '" + it->get<std::string>() + "'");
            PriceType = *parsed;
        } else {
            // Null ends up here too, unlike for PrefabReference: a PriceType that is present must
            // hold a usable value.
            throw engine::JsonError("Member 'PriceType': expected a number or a name");
        }
    }
    engine::ReadMember(values, "Price", Price);
    engine::ReadMember(values, "UnlockLevel", UnlockLevel);
    engine::ReadMember(values, "Icon", Icon);
    engine::ReadMember(values, "LockedIcon", LockedIcon);
    engine::ReadMember(values, "IsDefault", IsDefault);
}

void AbstractShopItemConfig::WriteValues(engine::Json& out) const {
    // The base class writes first, so the members below are added to its output and would win over
    // one of the same name.
    RewardConfig::WriteValues(out);
    out["PrefabReference"] = PrefabReference.AssetGUID();
    // Written as a name, so saved items do not depend on the enum's numbering.
    out["PriceType"] = std::string(LowerName(PriceType));
    out["Price"] = Price;
    out["UnlockLevel"] = UnlockLevel;
    out["Icon"] = Icon;
    out["LockedIcon"] = LockedIcon;
    out["IsDefault"] = IsDefault;
}

}  // namespace varno
