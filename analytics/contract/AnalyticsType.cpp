#include "analytics/contract/AnalyticsType.h"

#include <array>
#include <string_view>
#include <utility>

namespace varno {
namespace {

// Named values in ascending order, as the flags text form lists them.
constexpr std::array<std::pair<std::int32_t, std::string_view>, 8> kNames{{
    {1, "Facebook"},
    {2, "AppMetrica"},
    {4, "Firebase"},
    {8, "Appsflyer"},
    {12, "UA"},
    {16, "Amplitude"},
    {18, "Default"},
    {30, "All"},
}};

}  // namespace

std::string ToString(AnalyticsType type) {
    const auto value = static_cast<std::int32_t>(type);
    for (const auto& [bits, name] : kNames)
        if (bits == value) return std::string(name);

    // Take the largest named sets first, then list what was taken in ascending order.
    std::int32_t rest = value;
    std::array<bool, kNames.size()> taken{};
    for (std::size_t i = kNames.size(); i-- > 0;) {
        std::int32_t bits = kNames[i].first;
        if ((rest & bits) == bits) {
            rest &= ~bits;
            taken[i] = true;
        }
    }
    if (rest != 0 || value == 0) return std::to_string(value);

    std::string text;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (!taken[i]) continue;
        if (!text.empty()) text += ", ";
        text += kNames[i].second;
    }
    return text;
}

}  // namespace varno
