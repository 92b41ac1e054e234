#pragma once
// A second currency for games that want one; it has no preset identifier.
#include "core/modules/model/AbstractCurrency.h"

#include <string_view>

namespace varno {

class CrystalsCurrency : public AbstractCurrency {
public:
    static constexpr std::string_view FullName = "Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency";
    static constexpr std::string_view ModuleName = "Varno.Core.Modules";
};

}  // namespace varno
