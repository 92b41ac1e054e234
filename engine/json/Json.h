#pragma once
// The JSON text conventions of stored records and remote values. Members keep the order
// they were written in (records are compared and read by people, so never sorted), null
// members are left out, and output is indented two spaces, one member per line. Readers
// accept any whitespace, any member order and members they do not know.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace varno::engine {

using Json = nlohmann::ordered_json;

// Every JSON failure of this module and of the readers built on it: text that does not
// parse, a value of the wrong kind, an unknown "$type". The data layer catches and logs it.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses `text`; throws JsonError with the parser's position and reason.
Json ParseJson(std::string_view text);

// Writes `value` with the conventions above. Null members of objects are dropped at every
// depth; nulls inside arrays stay, since their position carries meaning. Text that is not
// valid UTF-8 is written with replacement characters instead of failing the save.
std::string DumpJson(const Json& value);

// A copy of `value` without null object members, at every depth.
Json WithoutNullMembers(const Json& value);

// The JSON kind of `value` for messages ("object", "string", "number", ...).
std::string_view JsonKindName(const Json& value);

}  // namespace varno::engine
