#pragma once
// ResultScreenData: the result screen's data model. Its record counts the multiplier offers
// the player has declined in a row; the next offer moves along the level's list of factors
// by that count, and a watched video resets it.
//
// Nothing saves this model after a change: the count lives for one run of the application
// and every launch starts again from the stored value (0 unless something else saved it).
#include "core/modules/model/DataModel.h"
#include "engine/json/JsonSerializable.h"

#include <string_view>

namespace varno {

class ResultScreenDataModel final : public engine::IJsonSerializable {
public:
    int ProfitMultiplierTryIndex = 0;

    // { "ProfitMultiplierTryIndex": 0 }
    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;
};

class ResultScreenData final : public DataModel<ResultScreenDataModel> {
public:
    static constexpr std::string_view FullName = "Varno.ResultScreen.DataModel.ResultScreenData";
    std::string_view FullClassName() const override { return FullName; }

    int ProfitMultiplierTryIndex() const { return Data().ProfitMultiplierTryIndex; }
    void SetProfitMultiplierTryIndex(int value) { Data().ProfitMultiplierTryIndex = value; }
};

}  // namespace varno
