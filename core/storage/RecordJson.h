#pragma once
// The JSON settings of stored records, both directions: members that are null are left
// out, a value whose class differs from its declared one carries "$type" first (records
// write their polymorphic members through engine/json's helpers), output is indented two
// spaces with one member per line, and reading accepts any whitespace, member order and
// unknown members. A record itself is written without "$type": its class is the one its
// owner keeps, and reading makes that class.
#include "engine/json/Json.h"
#include "engine/json/JsonSerializable.h"

#include <string>

namespace varno {

// The stored text of `record`.
std::string WriteRecordText(const engine::IJsonSerializable& record);

// Fills `record` from a parsed stored text. Throws engine::JsonError when `json` is not an
// object, holds members but none of the record's, or a member has the wrong kind (errors of
// the JSON library are turned into it).
void ReadRecord(const engine::Json& json, engine::IJsonSerializable& record);

}  // namespace varno
