#include "analytics/contract/AnalyticsStatus.h"

namespace varno {

std::string ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Enabled: return "Enabled";
        case AnalyticsStatus::Disabled: return "Disabled";
        case AnalyticsStatus::Awaiting: return "Awaiting";
    }
    // A value cast in from storage that names no status still prints as its number.
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace varno
