#pragma once
// One impression as the SDK's JSON describes it (member names are the JSON keys).
#include <optional>
#include <string>

namespace varno {

struct MoPubImpressionData {
    std::string id, adunit_id, adunit_name, adunit_format, adgroup_id, adgroup_name, adgroup_type, currency, country,
        app_version;
    int adgroup_priority = 0;
    float publisher_revenue = 0;
    std::string network_name, network_placement_id, precision;

    // None when the text is not a JSON object; missing or mistyped members keep defaults.
    static std::optional<MoPubImpressionData> FromJson(const std::string& json);
    // "[MoPubImpressionData id=... adunit_id=... ... precision=...]"
    std::string ToString() const;
};

}  // namespace varno
