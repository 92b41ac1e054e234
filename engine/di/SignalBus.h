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
#include <tuple>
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
    bool IsDeclared() const { return Find({typeid(TSignal)}) != nullptr; }
    template <typename TSignal>
    bool IsDeclaredId(std::string_view id) const { return Find({typeid(TSignal), id}) != nullptr; }

    // Throws DiException when the signal is not declared.
    template <typename TSignal>
    void Fire(const TSignal& signal) { Deliver(Typed<TSignal>(), &signal, typeid(TSignal), nullptr, true); }
    template <typename TSignal>
    void Fire() { Fire(TSignal{}); }
    template <typename TSignal>
    void FireId(std::string_view id, const TSignal& signal) {
        Deliver(Find({typeid(TSignal), id}), &signal, typeid(TSignal), &id, true);
    }
    // As Fire, but an undeclared signal is ignored; returns whether it was declared.
    template <typename TSignal>
    bool TryFire(const TSignal& signal) { return Deliver(Typed<TSignal>(), &signal, typeid(TSignal), nullptr, false); }
    template <typename TSignal>
    bool TryFireId(std::string_view id, const TSignal& signal) {
        return Deliver(Find({typeid(TSignal), id}), &signal, typeid(TSignal), &id, false);
    }

    // handler(const TSignal&) or handler(). Throws DiException when the signal is not declared.
    template <typename TSignal, typename THandler>
    SignalToken Subscribe(THandler handler) { return Add({typeid(TSignal)}, Hold<TSignal>(std::move(handler))); }
    template <typename TSignal, typename THandler>
    SignalToken SubscribeId(std::string_view id, THandler handler) {
        return Add({typeid(TSignal), id}, Hold<TSignal>(std::move(handler)));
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
    std::size_t SubscriberCount() const { return CountOf({typeid(TSignal)}); }
    template <typename TSignal>
    std::size_t SubscriberCountId(std::string_view id) const { return CountOf({typeid(TSignal), id}); }

private:
    struct Key {
        std::type_index type;
        std::optional<std::string> id;
    };
    // A key to look up by, without a string of its own: a fire by identifier builds none.
    struct KeyRef {
        KeyRef(std::type_index t, std::optional<std::string_view> i = std::nullopt) : type(t), id(i) {}
        KeyRef(const Key& key) : type(key.type), id(key.id) {}  // NOLINT: any key is one to look up by
        std::type_index type;
        std::optional<std::string_view> id;
    };
    struct KeyLess {
        using is_transparent = void;
        bool operator()(KeyRef a, KeyRef b) const { return std::tie(a.type, a.id) < std::tie(b.type, b.id); }
    };
    struct State;
    // The user's handler is held as it is, called through one plain function pointer.
    struct Subscriber {
        using Call = void (*)(Subscriber&, const void*);
        explicit Subscriber(Call c) : call(c) {}
        virtual ~Subscriber() = default;
        Subscriber(const Subscriber&) = delete;
        Subscriber& operator=(const Subscriber&) = delete;
        Call call;
        SignalToken token = kNoSignalToken;
        bool alive = true;
    };
    template <typename TSignal, typename THandler>
    struct HandlerOf final : Subscriber {
        explicit HandlerOf(THandler h) : Subscriber(&Invoke), handler(std::move(h)) {}
        static void Invoke(Subscriber& self, const void* signal) {
            THandler& h = static_cast<HandlerOf&>(self).handler;
            if constexpr (std::is_invocable_v<THandler&, const TSignal&>) h(*static_cast<const TSignal*>(signal));
            else h();
        }
        THandler handler;
    };
    // Subscribers withdrawn while the signal fires stay in the list, marked, until its
    // outermost fire ends: the list itself is the snapshot of a fire (its first `count`
    // entries), so firing copies nothing. The entries stay where they are when the list
    // grows.
    struct Signal {
        State* owner = nullptr;
        // The subscriber when it is the only one on the list and alive, else none: what a
        // fire can call without looking at the list.
        Subscriber* sole = nullptr;
        std::size_t live = 0;
        int firing = 0;
        bool optionalSubscriber = false;
        // Work for the end of the outermost fire: subscribers withdrawn meanwhile, or the
        // bus destroyed by a handler.
        bool tidyAfterFire = false;
        std::vector<std::unique_ptr<Subscriber>> subscribers;
    };
    struct State {
        std::map<Key, Signal, KeyLess> signals;
        std::unordered_map<SignalToken, Key> tokens;
        SignalToken lastToken = kNoSignalToken;
        // Signals without identifier by TypeSlot, found once (map nodes stay where they are
        // until erased, which clears this).
        std::vector<Signal*> byType;
        // The bus was destroyed by a handler: the state lives on to the end of the fire.
        std::shared_ptr<State> orphaned;
    };
    // Counts a fire in and out (also when a handler throws). Only the signal is touched: the
    // bus may be gone by the end.
    class FireScope {
    public:
        explicit FireScope(Signal& fired) : m_fired(fired) { ++m_fired.firing; }
        ~FireScope() {
            if (--m_fired.firing == 0 && m_fired.tidyAfterFire) [[unlikely]]
                EndFire(m_fired);
        }
        FireScope(const FireScope&) = delete;
        FireScope& operator=(const FireScope&) = delete;

    private:
        Signal& m_fired;
    };

    template <typename TSignal, typename THandler>
    static std::unique_ptr<Subscriber> Hold(THandler handler) {
        static_assert(std::is_invocable_v<THandler&, const TSignal&> || std::is_invocable_v<THandler&>,
                      "a signal handler takes the signal or nothing");
        return std::make_unique<HandlerOf<TSignal, THandler>>(std::move(handler));
    }
    template <typename TSignal>
    Signal* Typed() {
        const std::size_t slot = detail::TypeSlot<TSignal>();
        const std::vector<Signal*>& byType = m_state->byType;
        if (slot < byType.size() && byType[slot]) [[likely]]
            return byType[slot];
        return FindTyped(slot, typeid(TSignal));
    }
    // A subscriber alone on its signal (the usual case) is called straight away; anything
    // else goes through the loop that copes with lists changing under it. The key (`id` is
    // null for a signal without identifier) serves only the messages.
    bool Deliver(Signal* found, const void* signal, std::type_index type, const std::string_view* id,
                 bool throwIfUndeclared) {
        if (!found || !found->sole) [[unlikely]]
            return DeliverOtherwise(found, signal, type, id, throwIfUndeclared);
        FireScope scope(*found);
        Subscriber& sole = *found->sole;
        sole.call(sole, signal);
        return true;
    }

    Declaration Declare(std::type_index type, std::optional<std::string> id);
    Signal* Find(KeyRef key) const;
    Signal* FindTyped(std::size_t slot, std::type_index type);
    std::size_t CountOf(KeyRef key) const;
    static bool DeliverOtherwise(Signal* found, const void* signal, std::type_index type, const std::string_view* id,
                                 bool throwIfUndeclared);
    static void UpdateSole(Signal& signal);
    static void EndFire(Signal& fired);
    SignalToken Add(KeyRef key, std::unique_ptr<Subscriber> subscriber);
    Subscription Scoped(SignalToken token);
    static bool Remove(State& state, SignalToken token);
    static void DropWithdrawn(Signal& signal);
    static std::string Describe(KeyRef key);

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
