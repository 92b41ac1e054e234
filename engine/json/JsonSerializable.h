#pragma once
// A class whose objects are stored as JSON objects. Classes that appear behind a base
// class in records (items in a list of items) implement this and register their "$type"
// name with JsonTypeRegistry, so reading can make the right class again.
#include "engine/json/Json.h"

namespace varno::engine {

class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    // Adds this object's members to `out`, an object that may already hold "$type" (which
    // stays first). Null members are dropped by the writer, so optional values may be null.
    virtual void ToJson(Json& out) const = 0;
    // Reads this object's members from `in`: a missing member keeps its current value, an
    // unknown member (including "$type") is ignored, a member of the wrong kind throws.
    virtual void FromJson(const Json& in) = 0;
};

}  // namespace varno::engine
