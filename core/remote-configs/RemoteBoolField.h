#pragma once
// Remote booleans: "true" or "false" in any letter case, blanks around allowed.
#include "core/remote-configs/RemoteField.h"

#include <optional>

namespace varno {

class RemoteBoolField final : public RemoteField {
public:
    using ValueType = bool;
    using RemoteField::RemoteField;

    std::optional<bool> Parse(const std::string& text) const;
    bool TryParse(const std::string& stringValue, std::any& convertedValue) const override {
        return TryParseInto(*this, stringValue, convertedValue);
    }
};

}  // namespace varno
