#pragma once
// The registry of auto-bound data model classes, in registration order. The game registers
// its classes (GameDataModel among them) before the application container installs; the
// installer then binds them all, after the profile.
//
//   AutoBindDataModels::Global().Register<GameDataModel>();
//   AutoBindDataModels::Global().BindAll(container);
#include "core/modules/model/BindData.h"
#include "core/modules/model/IAutoBindDataModel.h"

#include <type_traits>
#include <typeindex>
#include <vector>

namespace varno {

class AutoBindDataModels {
public:
    static AutoBindDataModels& Global();

    // Adds T; registering a class again does nothing (start-up code may run twice in tests).
    template <typename T>
    void Register() {
        static_assert(std::is_base_of_v<IAutoBindDataModel, T>, "an auto-bound class implements IAutoBindDataModel");
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "an auto-bound class is concrete with a parameterless constructor");
        if (!Contains(typeid(T))) m_types.push_back(MakeAutoBindDataModelType<T>());
    }

    bool Contains(std::type_index type) const;
    const std::vector<AutoBindDataModelType>& Types() const { return m_types; }
    // BindData(container, type) for every registered class, in registration order.
    void BindAll(engine::DiContainer& container) const;
    void Clear() { m_types.clear(); }

private:
    std::vector<AutoBindDataModelType> m_types;
};

}  // namespace varno
