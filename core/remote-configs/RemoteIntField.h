#pragma once
// Remote 32-bit integers: optional blanks, an optional sign, decimal digits. No
// decimal point, exponent or separators, so "2.5" is rejected rather than cut to 2.
#include "core/remote-configs/RemoteField.h"

#include <cstdint>
#include <optional>

namespace varno {

class RemoteIntField final : public RemoteField {
public:
    using ValueType = std::int32_t;
    using RemoteField::RemoteField;

    std::optional<std::int32_t> Parse(const std::string& text) const;
    bool TryParse(const std::string& stringValue, std::any& convertedValue) const override {
        return TryParseInto(*this, stringValue, convertedValue);
    }
};

}  // namespace varno
