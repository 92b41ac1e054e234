#include "engine/di/SignalBus.h"

#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace varno::engine {

SignalBus::SignalBus() : m_state(std::make_shared<State>()) {}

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
    if (m_created && signals[from].subscribers.empty()) signals.erase(from);
    m_id = std::move(id);
    auto [it, created] = signals.try_emplace({m_type, m_id});
    it->second.optionalSubscriber = it->second.optionalSubscriber || optional;
    m_created = created;
    return *this;
}

bool SignalBus::IsDeclared(const Key& key) const { return m_state->signals.count(key) != 0; }

bool SignalBus::FireRaw(const Key& key, const void* signal, bool throwIfUndeclared) {
    auto state = m_state;  // a handler may destroy the bus
    auto it = state->signals.find(key);
    if (it == state->signals.end()) {
        if (throwIfUndeclared) throw DiException(fmt::format("Unable to fire undeclared signal {}", Describe(key)));
        return false;
    }
    if (it->second.subscribers.empty()) {
        if (!it->second.optionalSubscriber) Log::Warning("Signal {} fired with no subscriber", Describe(key));
        return true;
    }
    // The subscribers as they were when the fire began, in lists kept between fires (one per
    // nesting depth: a handler may fire again) so that a fire allocates nothing once warm.
    // Main thread only, like the bus.
    static std::vector<std::vector<std::shared_ptr<Subscriber>>> snapshots;
    static std::size_t depth = 0;
    if (snapshots.size() <= depth) snapshots.resize(depth + 1);
    snapshots[depth].assign(it->second.subscribers.begin(), it->second.subscribers.end());
    const std::size_t level = depth++;
    struct Leave {
        std::size_t level;
        ~Leave() {
            snapshots[level].clear();
            --depth;
        }
    } leave{level};
    // Indexing, not iterating: a deeper fire may grow the list of lists (this list moves, its
    // elements stay where they are).
    for (std::size_t i = 0; i < snapshots[level].size(); ++i) {
        const std::shared_ptr<Subscriber>& subscriber = snapshots[level][i];
        if (subscriber->alive) subscriber->handler(signal);
    }
    return true;
}

SignalToken SignalBus::Add(const Key& key, Handler handler) {
    auto it = m_state->signals.find(key);
    if (it == m_state->signals.end())
        throw DiException(fmt::format("Unable to subscribe to undeclared signal {}", Describe(key)));
    SignalToken token = ++m_state->lastToken;
    it->second.subscribers.push_back(std::make_shared<Subscriber>(Subscriber{token, std::move(handler), true}));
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
    auto& subscribers = signal->second.subscribers;
    auto it = std::find_if(subscribers.begin(), subscribers.end(), [token](const auto& s) { return s->token == token; });
    if (it == subscribers.end()) return false;
    (*it)->alive = false;
    subscribers.erase(it);
    return true;
}

std::size_t SignalBus::CountOf(const Key& key) const {
    auto it = m_state->signals.find(key);
    return it == m_state->signals.end() ? 0 : it->second.subscribers.size();
}

void SignalBusInstaller::Install(DiContainer& container) { container.Bind<SignalBus>().AsSingle(); }

SignalBus& SignalBusInstaller::Ensure(DiContainer& container) {
    if (!container.HasBinding<SignalBus>()) Install(container);
    return container.Resolve<SignalBus>();
}

}  // namespace varno::engine
