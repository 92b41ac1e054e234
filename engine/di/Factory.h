#pragma once
// Factories with arguments. A factory type derives from PlaceholderFactory and is bound
// with DiContainer::BindFactory; the container then gives it the way to make values:
// construct with the arguments and inject (default), a custom factory class, or a method.
//
//   class ActionCommand::Factory : public PlaceholderFactory<ActionCommand, Action> {};
//   container.BindFactory<ActionCommand, ActionCommand::Factory>();
//   auto command = container.Resolve<ActionCommand::Factory>().Create(action);
//
// A factory made outside a container still works: it constructs from the arguments,
// without injection, so code using it can be tested without a container.
#include "engine/di/DiException.h"
#include "engine/debug/TypeName.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace varno::engine {

template <typename TValue, typename... TArgs>
class PlaceholderFactory {
public:
    using ValueType = TValue;
    using Provider = std::function<std::shared_ptr<TValue>(TArgs...)>;

    virtual ~PlaceholderFactory() = default;

    std::shared_ptr<TValue> Create(TArgs... args) const {
        if (m_provider) return m_provider(std::forward<TArgs>(args)...);
        if constexpr (std::is_constructible_v<TValue, TArgs...>) {
            return std::make_shared<TValue>(std::forward<TArgs>(args)...);
        } else {
            throw DiException("Factory of '" + TypeName<TValue>() +
                              "' has no way to create it: bind it with FromFactory or FromMethod");
        }
    }

    // Set by the container that binds the factory.
    void SetProvider(Provider provider) { m_provider = std::move(provider); }

private:
    Provider m_provider;
};

}  // namespace varno::engine
