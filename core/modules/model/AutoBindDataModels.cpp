#include "core/modules/model/AutoBindDataModels.h"

#include <algorithm>

namespace varno {

AutoBindDataModels& AutoBindDataModels::Global() {
    static AutoBindDataModels registry;
    return registry;
}

bool AutoBindDataModels::Contains(std::type_index type) const {
    return std::any_of(m_types.begin(), m_types.end(), [type](const auto& t) { return t.type == type; });
}

void AutoBindDataModels::BindAll(engine::DiContainer& container) const {
    // A copy: binding may run code that registers further classes.
    std::vector<AutoBindDataModelType> types = m_types;
    for (const auto& type : types) BindData(container, type);
}

}  // namespace varno
