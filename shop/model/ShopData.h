#pragma once
// The shop's lasting state: how far the ordered album strategy has got. Stored under
// "Varno.Modules.Shop.Model.DataModel" as { "AlbumIndex": 0 }.
#include "core/modules/model/DataModel.h"
#include "engine/json/JsonSerializable.h"

#include <string_view>

namespace varno::shop {

class Data final : public engine::IJsonSerializable {
public:
    // Only grows: the next group of the album that the ordered strategy offers.
    int AlbumIndex = 0;

    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;
};

class DataModel final : public varno::DataModel<Data> {
public:
    static constexpr std::string_view FullName = "Varno.Modules.Shop.Model.DataModel";
    std::string_view FullClassName() const override { return FullName; }
};

}  // namespace varno::shop

namespace varno {
using ShopDataModel = shop::DataModel;
}
