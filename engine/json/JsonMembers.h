#pragma once
// Reading members of a record leniently: a missing or null member keeps the field's current
// (default) value, an unknown member is ignored, but a member of the wrong kind is an error
// that names the member, so a damaged record is reported instead of half-read silently.
#include "engine/json/Json.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace varno::engine {

// Throws JsonError unless `value` is an object; `what` names the value in the message.
inline void RequireObject(const Json& value, std::string_view what) {
    if (!value.is_object())
        throw JsonError(fmt::format("Expected an object for {}, got {}", what, JsonKindName(value)));
}

// Reads member `name` of `object` into `out` and returns true; returns false and leaves
// `out` untouched when the member is missing or null. Throws JsonError when `object` is not
// an object or the member has the wrong kind.
template <typename T>
bool ReadMember(const Json& object, std::string_view name, T& out) {
    RequireObject(object, fmt::format("member '{}'", name));
    auto it = object.find(std::string(name));
    if (it == object.end() || it->is_null()) return false;
    try {
        out = it->template get<T>();
    } catch (const Json::exception& e) {
        throw JsonError(fmt::format("Member '{}': {}", name, e.what()));
    }
    return true;
}

}  // namespace varno::engine
