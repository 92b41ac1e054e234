#pragma once
// One binding statement, as the container keeps it, and the non-typed part of the
// fluent binding syntax (scope, identifier, laziness).
//
// A statement binds one or more contracts to one concrete type. The record stores the
// concrete object type-erased (a shared_ptr<void> pointing at the concrete type) and,
// per contract, how to turn that pointer into a pointer to the contract.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace varno::engine {

class DiContainer;

enum class Scope {
    Transient,  // a new object on every resolve (the default)
    Cached,     // one object per binding statement
    Single,     // one object per concrete type in the container, shared by every statement bound AsSingle to it
};

namespace detail {

using ObjectPtr = std::shared_ptr<void>;
using UpcastFn = void* (*)(void*);

template <typename TConcrete, typename TContract>
void* Upcast(void* concrete) {
    return static_cast<TContract*>(static_cast<TConcrete*>(concrete));
}

// What a provider hands out. Fresh objects were made for this one request and nobody
// keeps them yet; the container that handed them out retains them.
struct Made {
    ObjectPtr object;
    bool fresh = false;
};

enum class Source { New, Instance, Method, Resolve };

struct Binding {
    std::vector<std::type_index> contracts;
    std::size_t boundContracts = 0;  // contracts not unbound yet
    std::vector<std::pair<std::type_index, UpcastFn>> upcasts;
    std::optional<std::string> id;
    std::type_index concrete = typeid(void);
    Source source = Source::New;
    Scope scope = Scope::Transient;
    bool nonLazy = false;
    // Makes the concrete object; empty when nothing can be made (an abstract contract
    // bound without a concrete type).
    std::function<Made(DiContainer&)> make;
    // Injects a newly made object (only objects the container constructs itself).
    std::function<void(void*, DiContainer&)> inject;
    ObjectPtr instance;                  // the bound instance (Source::Instance)
    std::weak_ptr<void> cached;          // the AsCached object once made; owned by the container

    void* UpcastTo(std::type_index contract, void* concreteObject) const;
    bool Matches(const std::optional<std::string>& wanted) const { return id == wanted; }
};

// Every change to any container's bindings (a statement added, edited or removed, a
// decorator, a container disposed) moves this on, which retires every cached resolve.
// Main thread only, like the containers.
inline std::uint64_t g_bindingsEpoch = 1;
inline std::uint64_t BindingsEpoch() { return g_bindingsEpoch; }
inline void BindingsChanged() { ++g_bindingsEpoch; }

// A small index per contract type: the place of its cached resolve in a container.
std::size_t NextTypeSlot();
template <typename T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

// A resolve by reference remembered: good while the epoch holds and the object lives.
struct CachedResolve {
    std::uint64_t epoch = 0;
    std::weak_ptr<void> object;
    void* pointer = nullptr;  // the object as the contract
};

}  // namespace detail

// Scope, identifier and laziness of a binding statement. A small handle: copies edit
// the same statement. Module parts receive one in their binding hooks to add options.
class ScopeBinder {
public:
    ScopeBinder(DiContainer& container, std::shared_ptr<detail::Binding> binding)
        : m_container(&container), m_binding(std::move(binding)) {}

    ScopeBinder AsSingle() { return WithScope(Scope::Single); }
    ScopeBinder AsCached() { return WithScope(Scope::Cached); }
    ScopeBinder AsTransient() { return WithScope(Scope::Transient); }
    // Created when the container finishes installing (at once if it already has).
    ScopeBinder NonLazy();
    ScopeBinder Lazy();
    ScopeBinder WithId(std::string id);

    const std::vector<std::type_index>& Contracts() const { return m_binding->contracts; }
    const std::optional<std::string>& Id() const { return m_binding->id; }
    Scope BindingScope() const { return m_binding->scope; }

protected:
    ScopeBinder WithScope(Scope scope);
    // The statement, about to change.
    detail::Binding& Edit() {
        detail::BindingsChanged();
        return *m_binding;
    }

    DiContainer* m_container;
    std::shared_ptr<detail::Binding> m_binding;
};

}  // namespace varno::engine
