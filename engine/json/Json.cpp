/*
 * Parses and prints JSON text, turning the library's parse errors into JsonError. Output goes
 * through a recursive copy that leaves out null members, so the caller's value is never changed.
 */
#include "engine/json/Json.h"

#include <fmt/format.h>

namespace varno::engine {

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Not only syntax: a number past the double range ("1e400") is out_of_range.
        throw JsonError(fmt::format("JSON parse error: {}", e.what()));
    }
}

Json WithoutNullMembers(const Json& value) {
    if (value.is_object()) {
        Json result = Json::object();
        // Only members that were null beforehand go; an object emptied by the copy stays, so
        // {"a":{"b":null}} becomes {"a":{}}.
        for (const auto& [key, member] : value.items())
            if (!member.is_null()) result[key] = WithoutNullMembers(member);
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (const auto& element : value) result.push_back(WithoutNullMembers(element));
        return result;
    }
    return value;
}

std::string DumpJson(const Json& value) {
    return WithoutNullMembers(value).dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string_view JsonKindName(const Json& value) { return value.type_name(); }

}  // namespace varno::engine
