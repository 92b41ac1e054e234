/*
 * Carries the multiplier try count to and from one JSON field; when the field is absent, reading
 * keeps the current count.
 */
#include "gamecore/result/ResultScreenData.h"

namespace varno {

void ResultScreenDataModel::ToJson(engine::Json& out) const { out["ProfitMultiplierTryIndex"] = ProfitMultiplierTryIndex; }

void ResultScreenDataModel::FromJson(const engine::Json& in) {
    if (in.contains("ProfitMultiplierTryIndex")) ProfitMultiplierTryIndex = in.at("ProfitMultiplierTryIndex").get<int>();
}

}  // namespace varno
