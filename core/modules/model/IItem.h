#pragma once
// Something the player owns with an amount: a currency, a skin. Items are stored behind
// this interface in the profile's lists, so each concrete class is registered with its
// "$type" name (see ItemTypes.h).
#include "engine/json/JsonSerializable.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"

#include <optional>
#include <string>

namespace varno {

class IItem : public engine::IJsonSerializable {
public:
    // The item's identifier; none for an item that was never given one.
    virtual const std::optional<std::string>& Id() const = 0;
    virtual void SetId(std::optional<std::string> id) = 0;
    // The amount owned.
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
    // The amount as a watchable value; follows Value.
    virtual engine::IReadOnlyReactiveProperty<double>& ReactiveValue() = 0;
    virtual bool IsEquipable() const = 0;
};

}  // namespace varno
