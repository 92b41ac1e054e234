#include "core/remote-configs/RemoteValueJson.h"

#include "engine/debug/ValueText.h"

#include <cmath>
#include <cstdlib>

namespace varno {

std::string RemoteValueToJson(float value) {
    if (!std::isfinite(value)) return nlohmann::ordered_json(nullptr).dump();  // JSON has no infinities
    // The double nearest to the float's shortest text prints as that text.
    double shortest = std::strtod(FloatToString(value).c_str(), nullptr);
    return nlohmann::ordered_json(shortest).dump();
}

}  // namespace varno
