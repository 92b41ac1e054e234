#pragma once
// The coins the player earns and spends; a profile always owns one once loaded.
#include "core/modules/model/AbstractCurrency.h"

#include <string_view>

namespace varno {

class CoinsCurrency : public AbstractCurrency {
public:
    static constexpr std::string_view FullName = "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency";
    static constexpr std::string_view ModuleName = "Varno.Core.Modules";
    static constexpr std::string_view DefaultId = "Coins";

    CoinsCurrency() {
        SetId(std::string(DefaultId));
        SetValue(0.0);
    }
};

}  // namespace varno
