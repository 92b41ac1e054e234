#pragma once
// Reading members of a record leniently: a missing or null member keeps the field's current
// (default) value, an unknown member is ignored, but a member of the wrong kind is an error
// that names the member, so a damaged record is reported instead of half-read silently.
#include "engine/json/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace varno::engine {

// Throws JsonError unless `value` is an object; `what` names the value in the message.
inline void RequireObject(const Json& value, std::string_view what) {
    if (!value.is_object())
        throw JsonError(fmt::format("Expected an object for {}, got {}", what, JsonKindName(value)));
}

// Whether the number `value` can be held by T: converting one out of range is undefined.
template <typename T>
bool NumberFits(const Json& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
            else return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                        v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        }
        const double v = value.get<double>();
        return std::isfinite(v) && v >= static_cast<double>(std::numeric_limits<T>::min()) &&
               v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    } else if constexpr (std::is_floating_point_v<T>) {
        const double v = value.get<double>();
        return !std::isfinite(v) || std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        return true;
    }
}

// Reads member `name` of `object` into `out` and returns true; returns false and leaves
// `out` untouched when the member is missing or null. Throws JsonError when `object` is not
// an object or the member has the wrong kind.
template <typename T>
bool ReadMember(const Json& object, std::string_view name, T& out) {
    RequireObject(object, fmt::format("member '{}'", name));
    auto it = object.find(std::string(name));
    if (it == object.end() || it->is_null()) return false;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number() && !NumberFits<T>(*it))
            throw JsonError(fmt::format("Member '{}': {} is out of range", name, it->dump()));
    }
    try {
        out = it->template get<T>();
    } catch (const Json::exception& e) {
        throw JsonError(fmt::format("Member '{}': {}", name, e.what()));
    }
    return true;
}

}  // namespace varno::engine
