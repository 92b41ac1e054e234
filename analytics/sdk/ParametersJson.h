#pragma once
// Event parameters as JSON, as the SDKs that take a dictionary receive them (null stays null).
#include "analytics/contract/AnalyticsParameters.h"

#include <nlohmann/json.hpp>

namespace varno {

nlohmann::ordered_json ToJson(const AnalyticsValue& value);
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);

}  // namespace varno
