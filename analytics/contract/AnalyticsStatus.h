#pragma once
// Data-sharing consent of a service: analytics and advertising both take it.
#include <cstdint>
#include <string>

namespace varno {

enum class AnalyticsStatus : std::int32_t {
    Enabled = 0,
    Disabled = 1,
    Awaiting = 2,  // no answer yet: services keep collecting until told otherwise
};

constexpr bool IsEnabled(AnalyticsStatus status) {
    return status == AnalyticsStatus::Enabled || status == AnalyticsStatus::Awaiting;
}

// "Enabled", "Disabled", "Awaiting" (the number for any other value).
std::string ToString(AnalyticsStatus status);

}  // namespace varno
