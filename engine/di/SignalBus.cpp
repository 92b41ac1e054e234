/*
 * Keeps declared signals in a shared state and runs the slower paths around a fire. Declaring
 * creates an entry, subscribing appends to its list and records a token, and a fire walks that
 * list unless a sole subscriber lets the header call it directly. Withdrawal during a fire only
 * marks the subscriber, and the end of the outermost fire removes it. The state is held apart from
 * the bus so that running fires and scoped subscriptions can cope with the bus being destroyed
 * first.
 */
#include "engine/di/SignalBus.h"

#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace varno::engine {

SignalBus::SignalBus() : m_state(std::make_shared<State>()) {}

SignalBus::~SignalBus() {
    // A handler destroys the bus: each fire still running ends on the state, and the last
    // of them lets go of it.
    bool firing = false;
    for (auto& [key, signal] : m_state->signals) {
        if (signal.firing == 0) continue;
        signal.tidyAfterFire = true;
        firing = true;
    }
    // The state now owns itself, a deliberate cycle that EndFire must break, or it would never be
    // freed.
    if (firing) m_state->orphaned = m_state;
}

std::string SignalBus::Describe(KeyRef key) {
    if (key.id) return fmt::format("'{}' with identifier '{}'", TypeNameOf(key.type), *key.id);
    return fmt::format("'{}'", TypeNameOf(key.type));
}

SignalBus::Declaration SignalBus::Declare(std::type_index type, std::optional<std::string> id) {
    auto [it, created] = m_state->signals.try_emplace(Key{type, id});
    it->second.owner = m_state.get();
    return Declaration(*this, type, std::move(id), created);
}

SignalBus::Declaration& SignalBus::Declaration::OptionalSubscriber() {
    // Declares again because the entry may have been moved away since, so the Find below cannot
    // return null.
    m_bus->Declare(m_type, m_id);
    m_bus->Find({m_type, m_id})->optionalSubscriber = true;
    return *this;
}

SignalBus::Declaration& SignalBus::Declaration::WithId(std::string id) {
    State& state = *m_bus->m_state;
    m_bus->Declare(m_type, m_id);
    Signal& old = *m_bus->Find({m_type, m_id});
    // Read before the erase below, which leaves `old` dangling.
    const bool optional = old.optionalSubscriber;
    // Only an entry this declaration made is moved; one declared elsewhere stays.
    if (m_created && old.subscribers.empty() && old.firing == 0) {
        state.signals.erase(state.signals.find(KeyRef{m_type, m_id}));
        // The cache holds raw pointers to map entries, so it must go whenever one is erased.
        state.byType.clear();
    }
    m_id = std::move(id);
    auto [it, created] = state.signals.try_emplace(Key{m_type, m_id});
    it->second.owner = &state;
    // Options merge: an entry already found under the identifier stays optional even if this
    // declaration was not.
    it->second.optionalSubscriber = it->second.optionalSubscriber || optional;
    m_created = created;
    return *this;
}

SignalBus::Signal* SignalBus::Find(KeyRef key) const {
    auto it = m_state->signals.find(key);
    return it == m_state->signals.end() ? nullptr : &it->second;
}

SignalBus::Signal* SignalBus::FindTyped(std::size_t slot, std::type_index type) {
    Signal* found = Find({type});
    // Only hits are cached, so a signal declared after a failed lookup is still found next time.
    if (found) {
        std::vector<Signal*>& byType = m_state->byType;
        if (byType.size() <= slot) byType.resize(slot + 1, nullptr);
        byType[slot] = found;
    }
    return found;
}

bool SignalBus::DeliverOtherwise(Signal* found, const void* signal, std::type_index type, const std::string_view* id,
                                 bool throwIfUndeclared) {
    if (!found) {
        if (throwIfUndeclared)
            throw DiException(fmt::format("Unable to fire undeclared signal {}", Describe({type, id ? *id : std::optional<std::string_view>()})));
        return false;
    }
    // Tests `live`, not the list size, since withdrawn subscribers may still be on the list during
    // an outer fire.
    if (found->live == 0) {
        if (!found->optionalSubscriber)
            Log::Warning("Signal {} fired with no subscriber", Describe({type, id ? *id : std::optional<std::string_view>()}));
        return true;
    }
    FireScope scope(*found);
    // Entries are only appended during a fire, so the first `count` are this fire's
    // subscribers; each is looked up again after every call, since the list may move.
    const std::size_t count = found->subscribers.size();
    // With three subscribers, if the second withdraws the third and adds a fourth, `count` stays
    // 3: the third is skipped as not alive and the fourth waits for the next fire.
    for (std::size_t i = 0; i < count; ++i) {
        Subscriber& subscriber = *found->subscribers[i];
        if (subscriber.alive) subscriber.call(subscriber, signal);
    }
    return true;
}

void SignalBus::UpdateSole(Signal& signal) {
    const auto& list = signal.subscribers;
    // A withdrawn entry still on the list counts towards its size, so one live and one withdrawn
    // subscriber give no sole and fires take the loop.
    signal.sole = list.size() == 1 && list.front()->alive ? list.front().get() : nullptr;
}

void SignalBus::EndFire(Signal& fired) {
    fired.tidyAfterFire = false;
    State& state = *fired.owner;
    DropWithdrawn(fired);
    if (!state.orphaned) return;
    // Fires can nest across signals, so another signal may still be firing on this state; only the
    // last one to end may free it. After that `fired` is dangling.
    const bool firing = std::any_of(state.signals.begin(), state.signals.end(),
                                    [](const auto& entry) { return entry.second.firing > 0; });
    if (!firing) auto last = std::move(state.orphaned);  // the last use of the state
}

void SignalBus::DropWithdrawn(Signal& signal) {
    // Off the list before they are destroyed: a handler's captures may unsubscribe.
    std::vector<std::unique_ptr<Subscriber>> dropped;
    auto& list = signal.subscribers;
    auto kept = std::stable_partition(list.begin(), list.end(), [](const auto& s) { return s->alive; });
    dropped.insert(dropped.end(), std::make_move_iterator(kept), std::make_move_iterator(list.end()));
    list.erase(kept, list.end());
    UpdateSole(signal);
}

SignalToken SignalBus::Add(KeyRef key, std::unique_ptr<Subscriber> subscriber) {
    auto it = m_state->signals.find(key);
    if (it == m_state->signals.end())
        throw DiException(fmt::format("Unable to subscribe to undeclared signal {}", Describe(key)));
    // Incremented before use, so the first token is 1 and kNoSignalToken is not handed out first.
    SignalToken token = ++m_state->lastToken;
    subscriber->token = token;
    it->second.subscribers.push_back(std::move(subscriber));
    ++it->second.live;
    UpdateSole(it->second);
    // Stores the map's own key, whose string outlives the caller's view, so a token alone leads
    // back to its signal.
    m_state->tokens.emplace(token, it->first);
    return token;
}

Subscription SignalBus::Scoped(SignalToken token) {
    // A weak reference keeps the subscription from prolonging the state's life; once the state is
    // gone, disposing does nothing.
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
    // Erased after its key has served the lookup above; a second call with the same token stops at
    // the check before.
    state.tokens.erase(found);
    if (signal == state.signals.end()) return false;
    Signal& s = signal->second;
    auto it = std::find_if(s.subscribers.begin(), s.subscribers.end(),
                           [token](const auto& sub) { return sub->token == token && sub->alive; });
    if (it == s.subscribers.end()) return false;
    (*it)->alive = false;
    --s.live;
    // Clears `sole` at once, so a nested fire cannot call a subscriber that has just withdrawn
    // itself.
    UpdateSole(s);
    // The entry must stay while a fire runs: its handler may be the one executing, and erasing
    // would shift the indexes the loop uses.
    if (s.firing > 0) {
        s.tidyAfterFire = true;
        return true;
    }
    auto dropped = std::move(*it);  // destroyed off the list
    s.subscribers.erase(it);
    // Going from two subscribers to one makes the remaining one the sole again.
    UpdateSole(s);
    return true;
}

std::size_t SignalBus::CountOf(KeyRef key) const {
    const Signal* found = Find(key);
    // Subscribers withdrawn but not yet removed are not counted, and an undeclared signal gives 0
    // instead of throwing.
    return found ? found->live : 0;
}

void SignalBusInstaller::Install(DiContainer& container) { container.Bind<SignalBus>().AsSingle(); }

SignalBus& SignalBusInstaller::Ensure(DiContainer& container) {
    if (!container.HasBinding<SignalBus>()) Install(container);
    return container.Resolve<SignalBus>();
}

}  // namespace varno::engine
