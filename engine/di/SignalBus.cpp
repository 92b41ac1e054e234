#include "engine/di/SignalBus.h"

#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace varno::engine {

SignalBus::SignalBus() : m_state(std::make_shared<State>()) {}

SignalBus::~SignalBus() {
    if (m_state->firing > 0) m_state->orphaned = m_state;
}

std::string SignalBus::Describe(const Key& key) {
    if (key.second) return fmt::format("'{}' with identifier '{}'", TypeNameOf(key.first), *key.second);
    return fmt::format("'{}'", TypeNameOf(key.first));
}

SignalBus::Declaration SignalBus::Declare(std::type_index type, std::optional<std::string> id) {
    bool created = m_state->signals.try_emplace({type, id}).second;
    return Declaration(*this, type, std::move(id), created);
}

SignalBus::Declaration& SignalBus::Declaration::OptionalSubscriber() {
    m_bus->m_state->signals[{m_type, m_id}].optionalSubscriber = true;
    return *this;
}

SignalBus::Declaration& SignalBus::Declaration::WithId(std::string id) {
    auto& signals = m_bus->m_state->signals;
    Key from{m_type, m_id};
    bool optional = signals[from].optionalSubscriber;
    // Only an entry this declaration made is moved; one declared elsewhere stays.
    Signal& old = signals[from];
    if (m_created && old.subscribers.empty() && old.firing == 0) {
        signals.erase(from);
        m_bus->m_state->byType.clear();
    }
    m_id = std::move(id);
    auto [it, created] = signals.try_emplace({m_type, m_id});
    it->second.optionalSubscriber = it->second.optionalSubscriber || optional;
    m_created = created;
    return *this;
}

bool SignalBus::IsDeclared(const Key& key) const { return m_state->signals.count(key) != 0; }

bool SignalBus::FireRaw(const Key& key, const void* signal, bool throwIfUndeclared) {
    auto it = m_state->signals.find(key);
    return FireAt(it == m_state->signals.end() ? nullptr : &it->second, key, signal, throwIfUndeclared);
}

bool SignalBus::FireTyped(std::size_t slot, std::type_index type, const void* signal, bool throwIfUndeclared) {
    State& state = *m_state;
    Signal* found = slot < state.byType.size() ? state.byType[slot] : nullptr;
    if (found) return FireAt(found, {type, std::nullopt}, signal, throwIfUndeclared);
    Key key{type, std::nullopt};
    auto it = state.signals.find(key);
    if (it != state.signals.end()) {
        found = &it->second;
        if (state.byType.size() <= slot) state.byType.resize(slot + 1, nullptr);
        state.byType[slot] = found;
    }
    return FireAt(found, key, signal, throwIfUndeclared);
}

bool SignalBus::FireAt(Signal* found, const Key& key, const void* signal, bool throwIfUndeclared) {
    if (!found) {
        if (throwIfUndeclared) throw DiException(fmt::format("Unable to fire undeclared signal {}", Describe(key)));
        return false;
    }
    if (found->live == 0) {
        if (!found->optionalSubscriber) Log::Warning("Signal {} fired with no subscriber", Describe(key));
        return true;
    }
    // Counts the fire in and out (also when a handler throws): the outermost fire of the
    // signal drops what was withdrawn meanwhile, and the outermost fire of the bus lets go
    // of a state whose bus a handler destroyed.
    struct FireScope {
        State& state;
        Signal& fired;
        FireScope(State& s, Signal& f) : state(s), fired(f) {
            ++state.firing;
            ++fired.firing;
        }
        ~FireScope() {
            if (--fired.firing == 0 && fired.withdrawnDuringFire) DropWithdrawn(fired);
            if (--state.firing == 0 && state.orphaned) auto last = std::move(state.orphaned);
        }
    } scope(*m_state, *found);
    // Entries are only appended during a fire, so the first `count` are this fire's
    // subscribers; each is looked up again after every call, since the list may move.
    const std::size_t count = found->subscribers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Subscriber& subscriber = *found->subscribers[i];
        if (subscriber.alive) subscriber.handler(signal);
    }
    return true;
}

void SignalBus::DropWithdrawn(Signal& signal) {
    signal.withdrawnDuringFire = false;
    // Off the list before they are destroyed: a handler's captures may unsubscribe.
    std::vector<std::unique_ptr<Subscriber>> dropped;
    auto& list = signal.subscribers;
    auto kept = std::stable_partition(list.begin(), list.end(), [](const auto& s) { return s->alive; });
    dropped.insert(dropped.end(), std::make_move_iterator(kept), std::make_move_iterator(list.end()));
    list.erase(kept, list.end());
}

SignalToken SignalBus::Add(const Key& key, Handler handler) {
    auto it = m_state->signals.find(key);
    if (it == m_state->signals.end())
        throw DiException(fmt::format("Unable to subscribe to undeclared signal {}", Describe(key)));
    SignalToken token = ++m_state->lastToken;
    it->second.subscribers.push_back(std::make_unique<Subscriber>(Subscriber{token, std::move(handler), true}));
    ++it->second.live;
    m_state->tokens.emplace(token, key);
    return token;
}

Subscription SignalBus::Scoped(SignalToken token) {
    std::weak_ptr<State> weak = m_state;
    return Subscription([weak, token] {
        if (auto state = weak.lock()) Remove(*state, token);
    });
}

bool SignalBus::Unsubscribe(SignalToken token) { return Remove(*m_state, token); }

bool SignalBus::Remove(State& state, SignalToken token) {
    auto found = state.tokens.find(token);
    if (found == state.tokens.end()) return false;
    auto signal = state.signals.find(found->second);
    state.tokens.erase(found);
    if (signal == state.signals.end()) return false;
    Signal& s = signal->second;
    auto it = std::find_if(s.subscribers.begin(), s.subscribers.end(),
                           [token](const auto& sub) { return sub->token == token && sub->alive; });
    if (it == s.subscribers.end()) return false;
    (*it)->alive = false;
    --s.live;
    if (s.firing > 0) {
        s.withdrawnDuringFire = true;
        return true;
    }
    auto dropped = std::move(*it);  // destroyed off the list
    s.subscribers.erase(it);
    return true;
}

std::size_t SignalBus::CountOf(const Key& key) const {
    auto it = m_state->signals.find(key);
    return it == m_state->signals.end() ? 0 : it->second.live;
}

void SignalBusInstaller::Install(DiContainer& container) { container.Bind<SignalBus>().AsSingle(); }

SignalBus& SignalBusInstaller::Ensure(DiContainer& container) {
    if (!container.HasBinding<SignalBus>()) Install(container);
    return container.Resolve<SignalBus>();
}

}  // namespace varno::engine
