#pragma once
// A remote-field marker: attached to a field of a configuration asset, it names the
// remote key and says how the remote text is parsed into the field's type.
//
// Every concrete marker declares `ValueType` (the type it parses into) and
// `std::optional<ValueType> Parse(text)`; TryParse is the type-erased form of Parse.
#include <any>
#include <string>

namespace varno {

class RemoteField {
public:
    explicit RemoteField(std::string name) : m_name(std::move(name)) {}
    virtual ~RemoteField() = default;

    // The remote key.
    const std::string& Name() const { return m_name; }

    // Parses the remote text. On success `convertedValue` holds a value of the marker's
    // type; on failure it returns false and `convertedValue` is left empty.
    virtual bool TryParse(const std::string& stringValue, std::any& convertedValue) const = 0;

private:
    std::string m_name;
};

// The shared body of TryParse for markers with a typed Parse.
template <typename Marker>
bool TryParseInto(const Marker& marker, const std::string& stringValue, std::any& convertedValue) {
    convertedValue.reset();
    auto parsed = marker.Parse(stringValue);
    if (!parsed) return false;
    convertedValue = std::move(*parsed);
    return true;
}

}  // namespace varno
