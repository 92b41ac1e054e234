#pragma once
// The stored form of a reactive property: {"Value": v, "HasValue": true}. Readers take only
// "Value"; "HasValue" is written for the records' consumers and always true.
#include "engine/json/JsonMembers.h"

namespace varno::engine {

template <typename T>
Json ReactiveValueToJson(const T& value) {
    Json object = Json::object();
    object["Value"] = value;
    object["HasValue"] = true;
    return object;
}

// Reads "Value" of a reactive-property object into `out`; false (and `out` untouched) when
// it is missing or null. Throws JsonError for anything that is not such an object.
template <typename T>
bool ReadReactiveValue(const Json& object, T& out) {
    RequireObject(object, "a reactive value");
    return ReadMember(object, "Value", out);
}

// Same, for a member of `record` that holds a reactive-property object; a missing or null
// member leaves `out` untouched.
template <typename T>
bool ReadReactiveMember(const Json& record, std::string_view name, T& out) {
    RequireObject(record, fmt::format("member '{}'", name));
    auto it = record.find(std::string(name));
    if (it == record.end() || it->is_null()) return false;
    try {
        return ReadReactiveValue(*it, out);
    } catch (const JsonError& e) {
        throw JsonError(fmt::format("Member '{}': {}", name, e.what()));
    }
}

}  // namespace varno::engine
