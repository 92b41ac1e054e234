#pragma once
// The signal bus: declared signals, fired to their subscribers in subscription order.
//
// A signal is a type (a struct carrying its payload) or a value type together with an
// identifier, such as the bool signal "level_track_finished". Firing or subscribing to
// a signal nobody declared is an error; firing a declared signal that nobody listens to
// logs a warning unless the declaration allows it (OptionalSubscriber).
//
//   SignalBusInstaller::Install(container);
//   auto& bus = container.Resolve<SignalBus>();
//   bus.DeclareSignal<AdsInitedSignal>().OptionalSubscriber();
//   bus.DeclareSignalWithId<bool>("level_track_finished");
//   SignalToken t = bus.SubscribeId<bool>("level_track_finished", [](const bool& won) { ... });
//   bus.FireId("level_track_finished", true);
//   bus.Unsubscribe(t);
//
// Subscribing and unsubscribing inside a handler is safe: a fire calls the subscribers
// present when it started, minus those withdrawn meanwhile; a handler may even destroy
// the bus. Main thread only.
#include "engine/di/DiContainer.h"
#include "engine/runtime/Disposable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varno::engine {

using SignalToken = std::uint64_t;
inline constexpr SignalToken kNoSignalToken = 0;

class SignalBus {
public:
    // Options of a declaration; each call updates the declaration at once.
    class Declaration {
    public:
        Declaration& OptionalSubscriber();
        // Moves the declaration to the identifier (it keeps its options).
        Declaration& WithId(std::string id);

    private:
        friend class SignalBus;
        Declaration(SignalBus& bus, std::type_index type, std::optional<std::string> id, bool created)
            : m_bus(&bus), m_type(type), m_id(std::move(id)), m_created(created) {}
        SignalBus* m_bus;
        std::type_index m_type;
        std::optional<std::string> m_id;
        bool m_created;  // this declaration made the entry (rather than finding it)
    };

    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring a signal again keeps its subscribers and options.
    template <typename TSignal>
    Declaration DeclareSignal() { return Declare(typeid(TSignal), std::nullopt); }
    template <typename TSignal>
    Declaration DeclareSignalWithId(std::string id) { return Declare(typeid(TSignal), std::move(id)); }
    template <typename TSignal>
    bool IsDeclared() const { return IsDeclared({typeid(TSignal), std::nullopt}); }
    template <typename TSignal>
    bool IsDeclaredId(std::string_view id) const { return IsDeclared({typeid(TSignal), std::string(id)}); }

    // Throws DiException when the signal is not declared.
    template <typename TSignal>
    void Fire(const TSignal& signal) { FireTyped(detail::TypeSlot<TSignal>(), typeid(TSignal), &signal, true); }
    template <typename TSignal>
    void Fire() { Fire(TSignal{}); }
    template <typename TSignal>
    void FireId(std::string_view id, const TSignal& signal) { FireRaw({typeid(TSignal), std::string(id)}, &signal, true); }
    // As Fire, but an undeclared signal is ignored; returns whether it was declared.
    template <typename TSignal>
    bool TryFire(const TSignal& signal) {
        return FireTyped(detail::TypeSlot<TSignal>(), typeid(TSignal), &signal, false);
    }
    template <typename TSignal>
    bool TryFireId(std::string_view id, const TSignal& signal) {
        return FireRaw({typeid(TSignal), std::string(id)}, &signal, false);
    }

    // handler(const TSignal&) or handler(). Throws DiException when the signal is not declared.
    template <typename TSignal, typename THandler>
    SignalToken Subscribe(THandler handler) { return Add({typeid(TSignal), std::nullopt}, Erase<TSignal>(std::move(handler))); }
    template <typename TSignal, typename THandler>
    SignalToken SubscribeId(std::string_view id, THandler handler) {
        return Add({typeid(TSignal), std::string(id)}, Erase<TSignal>(std::move(handler)));
    }
    // As Subscribe; the subscription withdraws itself when disposed (safe after the bus is gone).
    template <typename TSignal, typename THandler>
    Subscription SubscribeScoped(THandler handler) { return Scoped(Subscribe<TSignal>(std::move(handler))); }
    template <typename TSignal, typename THandler>
    Subscription SubscribeScopedId(std::string_view id, THandler handler) {
        return Scoped(SubscribeId<TSignal>(id, std::move(handler)));
    }

    // Withdraws exactly that subscription; false when it is not (or no longer) subscribed.
    bool Unsubscribe(SignalToken token);
    template <typename TSignal>
    std::size_t SubscriberCount() const { return CountOf({typeid(TSignal), std::nullopt}); }
    template <typename TSignal>
    std::size_t SubscriberCountId(std::string_view id) const { return CountOf({typeid(TSignal), std::string(id)}); }

private:
    using Key = std::pair<std::type_index, std::optional<std::string>>;
    using Handler = std::function<void(const void*)>;
    struct Subscriber {
        SignalToken token;
        Handler handler;
        bool alive = true;
    };
    // Subscribers withdrawn while the signal fires stay in the list, marked, until its
    // outermost fire ends: the list itself is the snapshot of a fire (its first `count`
    // entries), so firing copies nothing. The entries stay where they are when the list
    // grows.
    struct Signal {
        bool optionalSubscriber = false;
        bool withdrawnDuringFire = false;
        int firing = 0;
        std::size_t live = 0;
        std::vector<std::unique_ptr<Subscriber>> subscribers;
    };
    struct State {
        std::map<Key, Signal> signals;
        std::unordered_map<SignalToken, Key> tokens;
        SignalToken lastToken = kNoSignalToken;
        // Signals without identifier by TypeSlot, found once (map nodes stay where they are
        // until erased, which clears this).
        std::vector<Signal*> byType;
        int firing = 0;
        // The bus was destroyed by a handler: the state lives on to the end of the fire.
        std::shared_ptr<State> orphaned;
    };
    template <typename TSignal, typename THandler>
    static Handler Erase(THandler handler) {
        if constexpr (std::is_invocable_v<THandler&, const TSignal&>) {
            return [handler = std::move(handler)](const void* signal) mutable {
                handler(*static_cast<const TSignal*>(signal));
            };
        } else {
            static_assert(std::is_invocable_v<THandler&>, "a signal handler takes the signal or nothing");
            return [handler = std::move(handler)](const void*) mutable { handler(); };
        }
    }

    Declaration Declare(std::type_index type, std::optional<std::string> id);
    bool IsDeclared(const Key& key) const;
    std::size_t CountOf(const Key& key) const;
    bool FireRaw(const Key& key, const void* signal, bool throwIfUndeclared);
    bool FireTyped(std::size_t slot, std::type_index type, const void* signal, bool throwIfUndeclared);
    bool FireAt(Signal* found, const Key& key, const void* signal, bool throwIfUndeclared);
    SignalToken Add(const Key& key, Handler handler);
    Subscription Scoped(SignalToken token);
    static bool Remove(State& state, SignalToken token);
    static void DropWithdrawn(Signal& signal);
    static std::string Describe(const Key& key);

    std::shared_ptr<State> m_state;
};

// Binds one SignalBus for the container (sub-containers that do not bind their own use it).
class SignalBusInstaller final : public Installer {
public:
    static void Install(DiContainer& container);
    // The bus the container sees, bound here first when there is none: for installers that
    // declare signals and may run without the installer that binds the bus.
    static SignalBus& Ensure(DiContainer& container);
    void InstallBindings() override { Install(Container()); }
};

}  // namespace varno::engine
