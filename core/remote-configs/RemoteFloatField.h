#pragma once
// Remote floats, read the way a hand-typed console value would be: every number style
// but hexadecimal, with invariant-culture symbols. Allowed are blanks around the number,
// a leading or trailing sign, parentheses for a negative number, a "." decimal point,
// "," thousands separators (anywhere among the integer digits, so "0,5" reads as 5),
// an exponent ("1.5e3"), the currency sign "¤", and "Infinity"/"NaN" in any letter
// case. Numbers beyond the float range become infinities, as overflow does.
#include "core/remote-configs/RemoteField.h"

#include <optional>
#include <utility>

namespace varno {

class RemoteFloatField final : public RemoteField {
public:
    using ValueType = float;
    using RemoteField::RemoteField;

    // (ok, value); value is 0 when ok is false.
    static std::pair<bool, float> ConvertToFloat(const std::string& input);

    std::optional<float> Parse(const std::string& text) const;
    bool TryParse(const std::string& stringValue, std::any& convertedValue) const override {
        return TryParseInto(*this, stringValue, convertedValue);
    }
};

}  // namespace varno
