#pragma once
// Binding data models in a container: the profile and the auto-bound models by the
// application's installer, a module's own models by the module's installer.
#include "core/modules/model/DataModel.h"
#include "core/modules/model/IAutoBindDataModel.h"

#include "engine/debug/TypeName.h"

#include <concepts>
#include <memory>
#include <string>

namespace varno {

template <typename T>
concept HasFullName = requires { std::string(T::FullName); };

// Creates a T, binds it as the single T and, when it is a data model, the same object
// under DataModel<> too (so every data model can be listed in binding order); queues it
// for injection. Returns the object, which the container keeps.
template <typename T>
T& BindData(engine::DiContainer& container) {
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a bound data model is a concrete class with a parameterless constructor");
    auto model = std::make_shared<T>();
    container.Bind<T>().FromInstance(model);
    if constexpr (std::is_base_of_v<DataModel<>, T>) container.Bind<DataModel<>>().FromInstance(model);
    container.QueueForInject(model);
    return *model;
}

// Binds a registered auto-bound class the same way.
void BindData(engine::DiContainer& container, const AutoBindDataModelType& type);

template <typename T>
AutoBindDataModelType MakeAutoBindDataModelType() {
    std::string name;
    if constexpr (HasFullName<T>) name = std::string(T::FullName);
    else name = engine::TypeName<T>();
    return AutoBindDataModelType{typeid(T), std::move(name), [](engine::DiContainer& c) { BindData<T>(c); }};
}

template <typename TModel>
TModel& DataModel<void>::BindData(engine::DiContainer& container) {
    return ::varno::BindData<TModel>(container);
}

}  // namespace varno
