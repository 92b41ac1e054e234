#pragma once
// Remote structured values: the remote text is JSON deserialised into the field's own
// type T (through nlohmann from_json for T, see RemoteJson.h). An empty or blank text, malformed
// JSON, or JSON that does not fit T fails the parse instead of leaving a half-read value.
#include "core/remote-configs/RemoteField.h"
#include "core/remote-configs/RemoteJson.h"
#include "core/remote-configs/RemoteText.h"

#include <optional>
#include <typeindex>
#include <typeinfo>

namespace varno {

template <typename T>
class RemoteJSONField final : public RemoteField {
public:
    using ValueType = T;
    using RemoteField::RemoteField;

    std::type_index ObjectType() const { return typeid(T); }

    std::optional<T> Parse(const std::string& text) const {
        if (remote_text::IsBlank(text)) return std::nullopt;
        try {
            return remote_json::Read<T>(text);
        } catch (...) {
            return std::nullopt;
        }
    }

    bool TryParse(const std::string& stringValue, std::any& convertedValue) const override {
        return TryParseInto(*this, stringValue, convertedValue);
    }
};

}  // namespace varno
