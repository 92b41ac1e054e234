#pragma once
// Which analytics services an event is meant for: a bit per service, plus the named
// sets the senders use.
#include <cstdint>
#include <string>

namespace varno {

enum class AnalyticsType : std::int32_t {
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = 12,       // Firebase | Appsflyer: user-acquisition milestones
    Default = 18,  // AppMetrica | Amplitude: game and advertising events
    All = 30,      // every service but Facebook
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AnalyticsType operator&(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr AnalyticsType operator^(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b));
}
constexpr AnalyticsType operator~(AnalyticsType a) { return static_cast<AnalyticsType>(~static_cast<std::int32_t>(a)); }
constexpr AnalyticsType& operator|=(AnalyticsType& a, AnalyticsType b) { return a = a | b; }
constexpr AnalyticsType& operator&=(AnalyticsType& a, AnalyticsType b) { return a = a & b; }
constexpr AnalyticsType& operator^=(AnalyticsType& a, AnalyticsType b) { return a = a ^ b; }

// True when every bit of `flag` is set in `value` (so HasFlag(All, Default) is true).
constexpr bool HasFlag(AnalyticsType value, AnalyticsType flag) { return (value & flag) == flag; }

// The flags' text form: the name of an exact match ("Default"), otherwise the names
// that make up the value joined by ", " ("Facebook, AppMetrica"), otherwise the number.
std::string ToString(AnalyticsType type);

}  // namespace varno
