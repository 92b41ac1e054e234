#pragma once
// The JSON text of a marked field's current value, as shown by the inspection tools and
// kept as a last-good value. Compact (one line): it is embedded in "key - value" lines
// and stored as a text value.
#include "core/remote-configs/RemoteJson.h"

#include <string>

namespace varno {

// Floats print in their shortest form ("0.1", not the double 0.10000000149011612).
std::string RemoteValueToJson(float value);

template <typename T>
std::string RemoteValueToJson(const T& value) {
    return remote_json::Dump(value);
}

}  // namespace varno
