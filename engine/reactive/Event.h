#pragma once
// A multicast event. Each subscription gets its own token, so one of several identical
// handlers can be withdrawn exactly. Invocation walks a snapshot: handlers may subscribe
// or unsubscribe (themselves or others) while the event is being raised; a handler
// withdrawn during a raise is not called afterwards in that raise.
#include "engine/runtime/Disposable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varno::engine {

using EventToken = std::uint64_t;
inline constexpr EventToken kNoEventToken = 0;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++m_state->nextToken;
        m_state->entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
        return token;
    }

    // A subscription handle that withdraws the handler when disposed; safe to outlive the event.
    Subscription SubscribeScoped(Handler handler) {
        EventToken token = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, token] {
            if (auto state = weak.lock()) Remove(*state, token);
        });
    }

    bool Unsubscribe(EventToken token) { return Remove(*m_state, token); }

    void Invoke(Args... args) {
        auto state = m_state;  // keeps the list alive if the owner goes away inside a handler
        auto snapshot = state->entries;
        for (auto& entry : snapshot)
            if (entry->alive) entry->handler(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    bool HasListeners() const { return !m_state->entries.empty(); }
    std::size_t ListenerCount() const { return m_state->entries.size(); }
    void Clear() {
        for (auto& e : m_state->entries) e->alive = false;
        m_state->entries.clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    struct State {
        EventToken nextToken = 0;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    static bool Remove(State& state, EventToken token) {
        auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [token](const auto& e) { return e->token == token; });
        if (it == state.entries.end()) return false;
        (*it)->alive = false;
        state.entries.erase(it);
        return true;
    }

    std::shared_ptr<State> m_state;
};

}  // namespace varno::engine
