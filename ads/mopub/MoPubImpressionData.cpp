/*
 * Converts an impression's JSON text into a plain record without throwing on malformed input, and
 * formats that record for logs. FromJson rejects only text that is not a JSON object; below that
 * level Take decides member by member, so one bad value does not cost the rest.
 */
#include "ads/mopub/MoPubImpressionData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace varno {
namespace {

// Leaves `out` untouched when the member is absent, null or of the wrong kind: a revenue sent as
// the string "0.02" stays 0. A fractional number read into an int loses its fraction.
template <typename T>
void Take(const nlohmann::json& json, const char* name, T& out) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    // The choice has to be made at compile time, because the string branch would not compile for a
    // numeric T.
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else {
        if (it->is_number()) out = it->get<T>();
    }
}

}  // namespace

std::optional<MoPubImpressionData> MoPubImpressionData::FromJson(const std::string& json) {
    // The `false` turns exceptions off, so bad text yields a discarded value. "[1,2]" parses but
    // is no object and is refused too, while "{}" gives a record of defaults.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    MoPubImpressionData d;
    Take(parsed, "id", d.id);
    Take(parsed, "adunit_id", d.adunit_id);
    Take(parsed, "adunit_name", d.adunit_name);
    Take(parsed, "adunit_format", d.adunit_format);
    Take(parsed, "adgroup_id", d.adgroup_id);
    Take(parsed, "adgroup_name", d.adgroup_name);
    Take(parsed, "adgroup_type", d.adgroup_type);
    Take(parsed, "currency", d.currency);
    Take(parsed, "country", d.country);
    Take(parsed, "app_version", d.app_version);
    Take(parsed, "adgroup_priority", d.adgroup_priority);
    Take(parsed, "publisher_revenue", d.publisher_revenue);
    Take(parsed, "network_name", d.network_name);
    Take(parsed, "network_placement_id", d.network_placement_id);
    Take(parsed, "precision", d.precision);
    return d;
}

std::string MoPubImpressionData::ToString() const {
    // The fifteen placeholders are matched to the arguments by position, so a new member must be
    // added at the same place in both lists.
    return fmt::format(
        "[MoPubImpressionData id={} adunit_id={} adunit_name={} adunit_format={} adgroup_id={} adgroup_name={} "
        "adgroup_type={} currency={} country={} app_version={} adgroup_priority={} publisher_revenue={} "
        "network_name={} network_placement_id={} precision={}]",
        id, adunit_id, adunit_name, adunit_format, adgroup_id, adgroup_name, adgroup_type, currency, country,
        app_version, adgroup_priority, publisher_revenue, network_name, network_placement_id, precision);
}

}  // namespace varno
