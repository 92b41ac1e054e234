#include "core/modules/model/Item.h"

#include "engine/json/JsonMembers.h"
#include "engine/json/JsonReactiveValue.h"

namespace varno {

void Item::ToJson(engine::Json& out) const {
    out["Id"] = m_id ? engine::Json(*m_id) : engine::Json();  // a null member is left out
    out["IsEquipable"] = IsEquipable();
    out["ReactiveValue"] = engine::ReactiveValueToJson(_value);
    out["Value"] = _value;
}

void Item::FromJson(const engine::Json& in) {
    std::string id;
    if (engine::ReadMember(in, "Id", id)) m_id = std::move(id);
    bool isEquipable = false;
    if (engine::ReadMember(in, "IsEquipable", isEquipable)) SetIsEquipable(isEquipable);
    // Members are taken in their written order: the reactive copy first, then the amount
    // itself, which wins. Either way the amount and its reactive value agree.
    double value = 0.0;
    if (engine::ReadReactiveMember(in, "ReactiveValue", value)) SetValue(value);
    if (engine::ReadMember(in, "Value", value)) SetValue(value);
}

}  // namespace varno
