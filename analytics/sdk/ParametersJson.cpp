/*
 * Turns event parameters into JSON by visiting the type each value holds, in the order the
 * dictionary gives them.
 */
#include "analytics/sdk/ParametersJson.h"

namespace varno {

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
        nlohmann::ordered_json operator()(std::int32_t v) const { return v; }
        nlohmann::ordered_json operator()(std::int64_t v) const { return v; }
        // Widened exactly, so the float's own rounding shows: 0.1f is written as
        // 0.10000000149011612.
        nlohmann::ordered_json operator()(float v) const { return static_cast<double>(v); }
        nlohmann::ordered_json operator()(double v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    // Starts as an object, so an event without parameters gives {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) out[name] = ToJson(value);
    return out;
}

}  // namespace varno
