#pragma once
// The state behaviour types that controllers may name, each with a factory. C++ has no
// reflection, so the module that defines a behaviour registers it while it installs:
//
//     StateBehaviourRegistry::Global().Register<MenuState>("Varno.GameCore.States.MenuState");
//
// A name a controller lists but nobody registered is logged as an error when an Animator
// takes the controller; the state then plays without that behaviour. Main thread only.
#include "engine/anim/StateMachineBehaviour.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace varno::engine {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    // The registry Animators use unless given another.
    static StateBehaviourRegistry& Global();

    template <typename T>
    void Register(std::string_view typeName) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a state behaviour derives from StateMachineBehaviour");
        static_assert(std::is_default_constructible_v<T>, "register a factory for a behaviour without a default constructor");
        Register(typeName, [] { return std::make_unique<T>(); }, std::type_index(typeid(T)));
    }
    // Registering the same class under its name again does nothing (a module may install
    // twice); a name taken by another class or by a plain factory throws std::logic_error.
    void Register(std::string_view typeName, Factory factory, std::optional<std::type_index> type = std::nullopt);
    bool Contains(std::string_view typeName) const;
    // nullptr for an unknown name.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        Factory factory;
        std::optional<std::type_index> type;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace varno::engine
