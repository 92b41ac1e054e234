#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varno {

// How a shop item is obtained.
enum class ShopPriceType : std::int32_t { Free = 0, Coins = 1, Rewarded = 2 };

// "free", "coins", "rewarded": the analytics "currency_type" of an item.
std::string_view LowerName(ShopPriceType type);
// Reads the content form: the number or the name (any letter case); none for anything else.
std::optional<ShopPriceType> ParseShopPriceType(const std::string& text);

}  // namespace varno
