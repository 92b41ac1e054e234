#pragma once
// Base of every item class: an identifier and an amount whose changes are watchable.
//
// Stored form, after "$type": "Id" (left out while none), "IsEquipable", "ReactiveValue"
// (a reactive-property object holding the amount) and "Value" (the amount). Reading takes
// the amount from "Value", which also sets ReactiveValue.
#include "core/modules/model/IItem.h"

#include "engine/reactive/ReactiveProperty.h"

namespace varno {

class Item : public IItem {
public:
    Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    const std::optional<std::string>& Id() const override { return m_id; }
    void SetId(std::optional<std::string> id) override { m_id = std::move(id); }

    double Value() const override { return _value; }
    // Observers of ReactiveValue hear of the new amount when it differs.
    void SetValue(double value) override {
        _value = value;
        m_reactiveValue.SetValue(value);
    }
    engine::IReadOnlyReactiveProperty<double>& ReactiveValue() override { return m_reactiveValue; }

    virtual void SetIsEquipable(bool isEquipable) = 0;

    void ToJson(engine::Json& out) const override;
    void FromJson(const engine::Json& in) override;

private:
    std::optional<std::string> m_id;
    double _value = 0.0;
    engine::ReactiveProperty<double> m_reactiveValue{0.0};
};

}  // namespace varno
