#pragma once
// The dependency-injection container.
//
// C++ has no reflection, so a class states what it needs in a member
// `void Inject(DiContainer&)`; the container calls it on every object it constructs and
// on every object it is asked to inject. Look-ups that find nothing here fall back to
// the parent container; a binding here shadows the parent's.
//
//   container.Bind<IStorage>().To<Storage>().AsSingle();
//   container.BindInterfacesTo<WaitersController>().AsSingle().NonLazy();
//   container.BindInstance(false).WithId("AutoStartWaiters");
//   container.Decorate<IAds>().With<VarnoAdsProxy>();
//   IStorage& storage = container.Resolve<IStorage>();
//
// Ownership: the container owns what it creates for itself (cached, single and eager
// objects, decorators of shared objects) and releases it on Dispose, newest first. A
// transient binding makes a new object on every resolve, which belongs to the caller
// alone: it is handed out by ResolveShared (or a factory), never by reference, so a long
// run does not pile up objects nobody uses. Objects bound FromInstance(T&) stay owned by
// the caller; FromInstance(shared_ptr) shares. Main thread only.
#include "engine/di/Binding.h"
#include "engine/di/DiException.h"
#include "engine/di/Factory.h"
#include "engine/di/Installer.h"
#include "engine/di/Lifecycle.h"
#include "engine/debug/TypeName.h"

#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace varno::engine {

// A class that receives its dependencies from the container.
// (The container itself has an Inject of its own and is not one.)
template <typename T>
concept Injectable = !std::is_same_v<std::remove_cv_t<T>, DiContainer> &&
                     requires(T& object, DiContainer& container) { object.Inject(container); };

// A class that lists the interfaces it is bound under: `using Interfaces = std::tuple<I1, I2>;`
template <typename T>
concept DeclaresInterfaces = requires { typename T::Interfaces; };

// An object that says when it is gone (components): the inject queue skips it then.
template <typename T>
concept HasLifetimeToken = requires(const T& object) {
    { object.LifetimeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};

template <typename... TContracts>
class ContractBinder;
template <typename TConcrete>
class ConcreteBinder;
template <typename TContract>
class DecoratorBinder;
namespace detail {
template <typename T>
inline constexpr bool IsSharedPtr = false;
template <typename T>
inline constexpr bool IsSharedPtr<std::shared_ptr<T>> = true;
template <typename TValue, typename... TArgs>
struct FactorySignature {};
template <typename TValue, typename... TArgs>
FactorySignature<TValue, TArgs...> FactorySignatureOf(const PlaceholderFactory<TValue, TArgs...>&);
template <typename TFactory>
using FactorySignatureOfT = decltype(FactorySignatureOf(std::declval<const TFactory&>()));
}  // namespace detail
template <typename TFactory, typename TSignature = detail::FactorySignatureOfT<TFactory>>
class FactoryBinder;

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const { return m_parent; }
    // A child that falls back to this container. It must not outlive this container;
    // disposing this container disposes the child first.
    std::unique_ptr<DiContainer> CreateSubContainer() { return std::make_unique<DiContainer>(this); }

    // ---- Binding -------------------------------------------------------------------
    // Binds each listed contract. With no To/From the last listed type is the concrete
    // one when it derives from all the others and can be default-constructed.
    template <typename... TContracts>
    ContractBinder<TContracts...> Bind();
    // Binds the types of a tuple, e.g. a class chain declared as a member alias.
    template <typename TTuple>
    auto BindTuple();
    template <typename T>
    ConcreteBinder<T> BindInterfacesTo();
    template <typename T>
    ConcreteBinder<T> BindInterfacesAndSelfTo();
    // Binds a copy of a plain value (bool, int, string, a small record).
    template <typename T>
    ScopeBinder BindInstance(T&& value);
    // Removes this container's bindings of T without identifier, then binds T anew.
    template <typename T>
    ContractBinder<T> Rebind();
    // Removes this container's bindings of T without identifier (UnbindId: with that
    // identifier). Returns whether there was one.
    template <typename T>
    bool Unbind() { return RemoveBindings(typeid(T), std::nullopt); }
    template <typename T>
    bool UnbindId(std::string_view id) { return RemoveBindings(typeid(T), std::string(id)); }
    // Every resolve of TContract from a binding of this container gets the decorator,
    // which wraps the inner object (decorating again wraps the previous decorator).
    template <typename TContract>
    DecoratorBinder<TContract> Decorate() { return DecoratorBinder<TContract>(*this); }
    // Binds a PlaceholderFactory-derived TFactory (one per binding). TArgs may be left
    // out: they are taken from the factory.
    template <typename TValue, typename TFactory, typename... TArgs>
    FactoryBinder<TFactory> BindFactory();
    // Position of T's Initialize among this container's initialisables (lower first;
    // unspecified 0; ties in binding order). Disposal runs in the reverse order.
    template <typename T>
    void BindExecutionOrder(int order) { m_executionOrders[typeid(T)] = order; }

    // ---- Resolution ----------------------------------------------------------------
    // Throws DiException naming the type when no binding or more than one is found, and
    // when the binding is transient (its new object would have no owner: see ResolveShared).
    // A contract resolved once is found again in a slot of its own until any container's
    // bindings change or the object goes: the common resolve costs no look-up.
    template <typename T>
    T& Resolve() {
        if (void* cached = Cached(detail::TypeSlot<T>())) return *static_cast<T*>(cached);
        return *static_cast<T*>(ResolveAndCache(typeid(T), detail::TypeSlot<T>(), true));
    }
    template <typename T>
    T* TryResolve() {
        if (void* cached = Cached(detail::TypeSlot<T>())) return static_cast<T*>(cached);
        return static_cast<T*>(ResolveAndCache(typeid(T), detail::TypeSlot<T>(), false));
    }
    template <typename T>
    T& ResolveId(std::string_view id) {
        return *static_cast<T*>(Keep(typeid(T), ResolveOne(typeid(T), std::string(id), true)));
    }
    template <typename T>
    T* TryResolveId(std::string_view id) {
        return static_cast<T*>(Keep(typeid(T), ResolveOne(typeid(T), std::string(id), false)));
    }
    // The object with a share in its ownership: a transient binding's new object belongs to
    // the caller alone (the container keeps nothing of it); any other is shared with the
    // container. Throws as Resolve does when no binding or more than one is found.
    template <typename T>
    std::shared_ptr<T> ResolveShared() {
        return std::static_pointer_cast<T>(ResolveOne(typeid(T), std::nullopt, true).object);
    }
    // Every binding of T without identifier: this container's in binding order, then the
    // parents'. Empty when there is none.
    template <typename T>
    std::vector<T*> ResolveAll() { return KeepAll<T>(ResolveMany(typeid(T), std::nullopt)); }
    template <typename T>
    std::vector<T*> ResolveAllId(std::string_view id) { return KeepAll<T>(ResolveMany(typeid(T), std::string(id))); }
    template <typename T>
    bool HasBinding() const { return HasBindingOf(typeid(T), std::nullopt); }
    template <typename T>
    bool HasBindingId(std::string_view id) const { return HasBindingOf(typeid(T), std::string(id)); }

    // ---- Injection -----------------------------------------------------------------
    // Calls object.Inject(*this) when T has it.
    template <typename T>
    void Inject(T& object) {
        if constexpr (Injectable<T>) object.Inject(*this);
    }
    // Injected when the container finishes installing (before initialisables run), in
    // queue order; at once when it has already finished. The queue keeps nothing alive
    // and reaches nothing that is gone: a component is skipped once it is destroyed, an
    // object given by shared_ptr once nobody holds it, any other once `owner` (the lifetime
    // token of whatever holds it, such as the component that owns it) has expired.
    template <typename T>
        requires(!detail::IsSharedPtr<std::remove_cv_t<T>>)
    void QueueForInject(T& object) {
        static_assert(HasLifetimeToken<T>,
                      "an object without a lifetime token is queued by shared_ptr or with its owner's token");
        QueueForInject(object, object.LifetimeToken());
    }
    template <typename T>
    void QueueForInject(const std::shared_ptr<T>& object) {
        if (object) QueueForInject(*object, std::weak_ptr<const void>(object));
    }
    template <typename T>
    void QueueForInject(T& object, std::weak_ptr<const void> owner);
    // Makes a T that is not bound, passing the arguments to its constructor, and injects
    // it. The caller owns it.
    template <typename T, typename... TArgs>
    std::shared_ptr<T> Instantiate(TArgs&&... args) {
        auto object = std::make_shared<T>(std::forward<TArgs>(args)...);
        Inject(*object);
        return object;
    }

    // ---- Installing and life cycle -------------------------------------------------
    // Makes and runs an installer; the container keeps it for its own lifetime.
    template <typename TInstaller, typename... TArgs>
    TInstaller& Install(TArgs&&... args);
    void Install(Installer& installer);
    void Install(IInstallerTemplate& installerTemplate);
    // Creates the NonLazy objects, flushes the inject queue, then calls Initialize on
    // every initialisable bound here, in execution order. Once only. A failing step does
    // not stop the others: the container still ends ready, a failing Initialize is logged,
    // and the first failure to create or inject an object is rethrown at the end (any
    // further ones are logged).
    void FinishInstalling();
    bool IsInstalled() const { return m_phase == Phase::Ready; }
    // Disposes the child containers, calls Dispose on this container's disposable
    // services in reverse initialisation order and releases what it owns. Idempotent;
    // the destructor calls it.
    void Dispose();
    bool IsDisposed() const { return m_phase == Phase::Disposed; }

private:
    template <typename...>
    friend class ContractBinder;
    template <typename>
    friend class ConcreteBinder;
    template <typename>
    friend class DecoratorBinder;
    template <typename, typename>
    friend class FactoryBinder;
    friend class ScopeBinder;

    enum class Phase { Installing, Finishing, Ready, Disposed };

    struct Decorator {
        // Wraps the inner object (a pointer to the contract); returns the decorator as a
        // pointer to the contract and the step that injects it.
        std::function<std::pair<detail::ObjectPtr, std::function<void(DiContainer&)>>(detail::ObjectPtr)> make;
    };

    using Id = std::optional<std::string>;

    std::shared_ptr<detail::Binding> AddBinding(std::vector<std::type_index> contracts);
    bool RemoveBindings(std::type_index contract, const Id& id);
    std::vector<detail::Binding*> LocalMatches(std::type_index contract, const Id& id) const;
    // The first of this container's bindings that match, and how many match.
    detail::Binding* FirstLocalMatch(std::type_index contract, const Id& id, std::size_t& count) const;
    bool HasBindingOf(std::type_index contract, const Id& id) const;

    detail::Made ResolveOne(std::type_index contract, const Id& id, bool required, bool* lasting = nullptr);
    void* Cached(std::size_t slot) const {
        if (slot >= m_resolveCache.size()) return nullptr;
        const detail::CachedResolve& entry = m_resolveCache[slot];
        return entry.epoch == detail::BindingsEpoch() && !entry.object.expired() ? entry.pointer : nullptr;
    }
    void* ResolveAndCache(std::type_index contract, std::size_t slot, bool required);
    std::vector<detail::Made> ResolveMany(std::type_index contract, const Id& id);
    // The object of a binding of this container as that contract, decorated or not.
    detail::Made ProvideAs(std::type_index contract, detail::Binding& binding, bool decorate = true);
    detail::Made Provide(detail::Binding& binding);
    detail::Made Decorated(std::type_index contract, detail::Made made);
    // The object of a binding if it exists already; never creates.
    detail::ObjectPtr Existing(detail::Binding& binding) const;

    // The object of a resolve by reference; refuses a new object, which nobody would own.
    void* Keep(std::type_index contract, const detail::Made& made) const;
    template <typename T>
    std::vector<T*> KeepAll(std::vector<detail::Made> made) {
        std::vector<T*> result;
        result.reserve(made.size());
        for (auto& m : made) result.push_back(static_cast<T*>(Keep(typeid(T), m)));
        return result;
    }
    void AddDecorator(std::type_index contract, Decorator decorator);
    void OnNonLazy(detail::Binding& binding);
    void Enqueue(std::string what, std::function<void()> inject);
    void Retain(detail::ObjectPtr object) { m_owned.push_back(std::move(object)); }
    int ExecutionOrderOf(std::type_index concrete) const;
    // This container's bindings of a contract, ordered by execution order then binding order.
    std::vector<detail::Binding*> OrderedLocal(std::type_index contract) const;

    DiContainer* m_parent;
    std::vector<DiContainer*> m_children;
    Phase m_phase = Phase::Installing;
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<detail::Binding>>> m_bindings;
    std::vector<std::shared_ptr<detail::Binding>> m_statements;  // every statement, in binding order
    std::unordered_map<std::type_index, std::weak_ptr<void>> m_singles;
    std::unordered_map<std::type_index, std::vector<Decorator>> m_decorators;
    std::map<std::tuple<std::type_index, std::size_t, const void*>, std::weak_ptr<void>> m_decorated;
    std::unordered_map<std::type_index, int> m_executionOrders;
    struct QueuedInject {
        std::string what;  // for the failure report
        std::function<void()> inject;
    };
    std::vector<QueuedInject> m_injectQueue;
    std::unordered_set<const detail::Binding*> m_creating;
    std::vector<detail::ObjectPtr> m_owned;  // in creation order
    std::vector<detail::CachedResolve> m_resolveCache;  // by TypeSlot of the contract
};

// ---- Binders -------------------------------------------------------------------------

// After To<TConcrete>(): where the concrete object comes from.
template <typename TConcrete>
class ConcreteBinder : public ScopeBinder {
public:
    using ScopeBinder::ScopeBinder;

    ConcreteBinder WithId(std::string id) {
        ScopeBinder::WithId(std::move(id));
        return *this;
    }
    // Constructed by the container and injected (the default when constructible).
    ScopeBinder FromNew() {
        static_assert(std::is_default_constructible_v<TConcrete> && !std::is_abstract_v<TConcrete>,
                      "FromNew needs a default-constructible concrete type");
        auto& b = Edit();
        b.source = detail::Source::New;
        b.instance.reset();
        b.make = [](DiContainer&) { return detail::Made{std::make_shared<TConcrete>(), true}; };
        b.inject = [](void* object, DiContainer& c) { c.Inject(*static_cast<TConcrete*>(object)); };
        return *this;
    }
    // An object the caller keeps alive; not injected (queue it for injection if needed).
    template <typename T>
        requires std::derived_from<T, TConcrete> || std::same_as<T, TConcrete>
    ScopeBinder FromInstance(T& object) {
        return FromInstance(std::shared_ptr<TConcrete>(&object, [](TConcrete*) {}));
    }
    ScopeBinder FromInstance(std::shared_ptr<TConcrete> object) {
        if (!object) throw DiException("FromInstance of '" + TypeName<TConcrete>() + "' was given no object");
        auto& b = Edit();
        b.source = detail::Source::Instance;
        b.instance = std::static_pointer_cast<void>(std::move(object));
        b.make = nullptr;
        b.inject = nullptr;
        return *this;
    }
    // fn(DiContainer&) returns the object (shared_ptr); called as the scope requires.
    // The result is not injected: the method makes it complete. It may be a pointer that
    // does not own (an object of a scene, say): the container then only refers to it.
    template <typename TMethod>
    ScopeBinder FromMethod(TMethod method) {
        auto& b = Edit();
        b.source = detail::Source::Method;
        b.instance.reset();
        b.inject = nullptr;
        b.make = [method = std::move(method)](DiContainer& c) mutable {
            std::shared_ptr<TConcrete> object = method(c);
            if (!object) throw DiException("Method bound to '" + TypeName<TConcrete>() + "' returned no object");
            return detail::Made{std::static_pointer_cast<void>(std::move(object)), true};
        };
        return *this;
    }
    // The object is TConcrete as this container resolves it (falling back to parents).
    ScopeBinder FromResolve() { return FromResolveImpl(std::nullopt); }
    ScopeBinder FromResolveId(std::string id) { return FromResolveImpl(std::move(id)); }

private:
    ScopeBinder FromResolveImpl(std::optional<std::string> id) {
        auto& b = Edit();
        b.source = detail::Source::Resolve;
        b.instance.reset();
        b.inject = nullptr;
        // A statement that resolves itself is caught as a cycle.
        b.make = [id = std::move(id)](DiContainer& c) { return c.ResolveOne(typeid(TConcrete), id, true); };
        return *this;
    }
};

// After Bind<TContracts...>(): which concrete type serves the contracts.
template <typename... TContracts>
class ContractBinder : public ScopeBinder {
public:
    using ScopeBinder::ScopeBinder;

    ContractBinder WithId(std::string id) {
        ScopeBinder::WithId(std::move(id));
        return *this;
    }
    template <typename TConcrete>
    ConcreteBinder<TConcrete> To() {
        static_assert((std::is_convertible_v<TConcrete*, TContracts*> && ...),
                      "the concrete type must derive from every bound contract");
        auto& b = Edit();
        b.concrete = typeid(TConcrete);
        b.upcasts.clear();
        (b.upcasts.emplace_back(typeid(TContracts), &detail::Upcast<TConcrete, TContracts>), ...);
        ConcreteBinder<TConcrete> binder(*m_container, m_binding);
        if constexpr (std::is_default_constructible_v<TConcrete> && !std::is_abstract_v<TConcrete>) {
            binder.FromNew();
        } else {
            b.source = detail::Source::New;
            b.make = nullptr;  // resolving reports that nothing can be made
            b.inject = nullptr;
        }
        return binder;
    }
    template <typename T>
        requires(!detail::IsSharedPtr<T>)
    ScopeBinder FromInstance(T& object) { return To<T>().FromInstance(object); }
    template <typename T>
    ScopeBinder FromInstance(std::shared_ptr<T> object) { return To<T>().FromInstance(std::move(object)); }
    template <typename TMethod>
    ScopeBinder FromMethod(TMethod method) {
        using Result = std::invoke_result_t<TMethod&, DiContainer&>;
        using T = typename Result::element_type;
        return To<T>().FromMethod(std::move(method));
    }
};

template <typename TContract>
class DecoratorBinder {
public:
    explicit DecoratorBinder(DiContainer& container) : m_container(&container) {}

    // TDecorator derives from TContract and takes the inner object in its constructor,
    // as std::shared_ptr<TContract> or TContract&. It is injected after construction.
    template <typename TDecorator>
    void With() {
        static_assert(std::is_base_of_v<TContract, TDecorator>, "a decorator implements the contract it decorates");
        DiContainer::Decorator decorator;
        decorator.make = [](detail::ObjectPtr innerObject) {
            auto inner = std::static_pointer_cast<TContract>(std::move(innerObject));
            std::shared_ptr<TDecorator> made;
            if constexpr (std::is_constructible_v<TDecorator, std::shared_ptr<TContract>>) {
                made = std::make_shared<TDecorator>(std::move(inner));
            } else {
                static_assert(std::is_constructible_v<TDecorator, TContract&>,
                              "a decorator takes the inner object as shared_ptr<TContract> or TContract&");
                // Keeps the inner object alive as long as the decorator that refers to it.
                struct Holder {
                    std::shared_ptr<TContract> inner;
                    TDecorator decorator;
                    explicit Holder(std::shared_ptr<TContract> i) : inner(std::move(i)), decorator(*inner) {}
                };
                auto holder = std::make_shared<Holder>(std::move(inner));
                made = std::shared_ptr<TDecorator>(holder, &holder->decorator);
            }
            TDecorator* raw = made.get();
            std::function<void(DiContainer&)> inject = [raw](DiContainer& c) { c.Inject(*raw); };
            return std::make_pair(std::static_pointer_cast<void>(std::static_pointer_cast<TContract>(made)),
                                  std::move(inject));
        };
        m_container->AddDecorator(typeid(TContract), std::move(decorator));
    }

private:
    DiContainer* m_container;
};

template <typename TFactory, typename TValue, typename... TArgs>
class FactoryBinder<TFactory, detail::FactorySignature<TValue, TArgs...>> {
public:
    using Provider = typename PlaceholderFactory<TValue, TArgs...>::Provider;

    explicit FactoryBinder(ConcreteBinder<TFactory> binder) : m_binder(std::move(binder)) { UseDefault(); }

    FactoryBinder WithId(std::string id) {
        m_binder.WithId(std::move(id));
        return *this;
    }
    // Delegates creation to TCustom (its Create(TArgs...) returns the value), which the
    // container instantiates and injects along with the factory.
    template <typename TCustom>
    FactoryBinder FromFactory() {
        Use([](DiContainer& c) -> Provider {
            std::shared_ptr<TCustom> custom = c.Instantiate<TCustom>();
            return [custom](TArgs... args) -> std::shared_ptr<TValue> {
                return custom->Create(std::forward<TArgs>(args)...);
            };
        });
        return *this;
    }
    // method(DiContainer&, TArgs...) returns the value; it is not injected further.
    template <typename TMethod>
    FactoryBinder FromMethod(TMethod method) {
        Use([method = std::move(method)](DiContainer& c) -> Provider {
            return [method, &c](TArgs... args) -> std::shared_ptr<TValue> {
                return method(c, std::forward<TArgs>(args)...);
            };
        });
        return *this;
    }

private:
    void UseDefault() {
        Use([](DiContainer& c) -> Provider {
            return [&c](TArgs... args) -> std::shared_ptr<TValue> {
                if constexpr (std::is_constructible_v<TValue, TArgs...> && !std::is_abstract_v<TValue>) {
                    auto value = std::make_shared<TValue>(std::forward<TArgs>(args)...);
                    c.Inject(*value);
                    return value;
                } else {
                    throw DiException("Factory '" + TypeName<TFactory>() + "' cannot construct '" +
                                      TypeName<TValue>() + "': bind it with FromFactory or FromMethod");
                }
            };
        });
    }
    template <typename TMakeProvider>
    void Use(TMakeProvider makeProvider) {
        m_binder
            .FromMethod([makeProvider = std::move(makeProvider)](DiContainer& c) {
                auto factory = std::make_shared<TFactory>();
                factory->SetProvider(makeProvider(c));
                c.Inject(*factory);
                return factory;
            })
            .AsCached();
    }

    ConcreteBinder<TFactory> m_binder;
};

// ---- DiContainer templates -----------------------------------------------------------

namespace detail {
template <typename... Ts>
using LastOf = typename decltype((std::type_identity<Ts>{}, ...))::type;
}

template <typename... TContracts>
ContractBinder<TContracts...> DiContainer::Bind() {
    static_assert(sizeof...(TContracts) > 0, "bind at least one contract");
    ContractBinder<TContracts...> binder(*this, AddBinding({std::type_index(typeid(TContracts))...}));
    using Last = detail::LastOf<TContracts...>;
    if constexpr ((std::is_convertible_v<Last*, TContracts*> && ...)) binder.template To<Last>();
    else m_statements.back()->concrete = typeid(Last);
    return binder;
}

template <typename TTuple>
auto DiContainer::BindTuple() {
    return [this]<typename... Ts>(std::type_identity<std::tuple<Ts...>>) {
        return Bind<Ts...>();
    }(std::type_identity<TTuple>{});
}

template <typename T>
ConcreteBinder<T> DiContainer::BindInterfacesTo() {
    static_assert(DeclaresInterfaces<T>, "BindInterfacesTo needs `using Interfaces = std::tuple<...>;` in the class");
    return BindTuple<typename T::Interfaces>().template To<T>();
}

template <typename T>
ConcreteBinder<T> DiContainer::BindInterfacesAndSelfTo() {
    if constexpr (DeclaresInterfaces<T>) {
        return [this]<typename... Ts>(std::type_identity<std::tuple<Ts...>>) {
            return Bind<Ts..., T>().template To<T>();
        }(std::type_identity<typename T::Interfaces>{});
    } else {
        return Bind<T>().template To<T>();
    }
}

template <typename T>
ScopeBinder DiContainer::BindInstance(T&& value) {
    using Value = std::decay_t<T>;
    if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>) {
        return Bind<std::string>().FromInstance(std::make_shared<std::string>(value));
    } else {
        return Bind<Value>().FromInstance(std::make_shared<Value>(std::forward<T>(value)));
    }
}

template <typename T>
ContractBinder<T> DiContainer::Rebind() {
    Unbind<T>();
    return Bind<T>();
}

template <typename TValue, typename TFactory, typename... TArgs>
FactoryBinder<TFactory> DiContainer::BindFactory() {
    using Signature = detail::FactorySignatureOfT<TFactory>;
    static_assert(std::is_default_constructible_v<TFactory>, "a factory type is default-constructible");
    static_assert(std::is_same_v<typename TFactory::ValueType, TValue>, "the factory makes a different value type");
    static_assert(sizeof...(TArgs) == 0 || std::is_same_v<Signature, detail::FactorySignature<TValue, TArgs...>>,
                  "the factory takes different arguments");
    return FactoryBinder<TFactory>(Bind<TFactory>().template To<TFactory>());
}

template <typename T>
void DiContainer::QueueForInject(T& object, std::weak_ptr<const void> owner) {
    if constexpr (Injectable<T>) {
        T* target = &object;
        // `this` is safe: the queue is the container's own and goes with it.
        Enqueue(TypeNameOf(typeid(object)), [this, target, owner = std::move(owner)] {
            if (!owner.expired()) target->Inject(*this);
        });
    }
}

template <typename TInstaller, typename... TArgs>
TInstaller& DiContainer::Install(TArgs&&... args) {
    static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T> takes an Installer");
    std::shared_ptr<TInstaller> installer = Instantiate<TInstaller>(std::forward<TArgs>(args)...);
    Retain(installer);
    Install(static_cast<Installer&>(*installer));
    return *installer;
}

}  // namespace varno::engine
