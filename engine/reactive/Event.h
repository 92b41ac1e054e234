#pragma once
// A multicast event. Each subscription gets its own token, so one of several identical
// handlers can be withdrawn exactly.
//
// A raise calls the handlers subscribed when it started, in subscription order. Handlers
// may subscribe or unsubscribe (themselves or others) and raise the event again while it is
// being raised: a handler withdrawn during a raise is not called afterwards in it, and one
// subscribed during a raise waits for the next raise. A handler that throws is logged as an
// error ("Exception in <the event's name>: ...") and the others still run, as the frame
// loop does with its hooks.
//
// Raising allocates nothing: withdrawn handlers stay in place (marked) until the outermost
// raise ends, so the list itself is the snapshot.
#include "engine/debug/Log.h"
#include "engine/runtime/Disposable.h"

#include <algorithm>
#include <cstddef>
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

    // `name` (a literal) says in the log which event's handler failed.
    explicit Event(const char* name = "event handler") : m_state(std::make_shared<State>()) { m_state->name = name; }
    // A handler may destroy the event's owner mid-raise: the list then lives on until the
    // raise is over.
    ~Event() {
        if (m_state->raising > 0) {
            m_state->orphaned = m_state;
            m_state->tidyAfterRaise = true;
        }
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        EventToken token = ++m_state->nextToken;
        m_state->entries.push_back(std::make_unique<Entry>(Entry{token, std::move(handler), true}));
        ++m_state->liveCount;
        UpdateSole(*m_state);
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

    void Invoke(Args... args) { Raise(false, args...); }
    // As Invoke, but a raise begun by a handler overtakes this one: it stops, so that no
    // handler hears an older value after a newer one (a property set again by an observer).
    void InvokeLatest(Args... args) { Raise(true, args...); }
    void operator()(Args... args) { Invoke(args...); }

    bool HasListeners() const { return m_state->liveCount > 0; }
    std::size_t ListenerCount() const { return m_state->liveCount; }
    void Clear() {
        std::shared_ptr<State> state = m_state;  // a dropped handler may own this event's owner
        for (auto& entry : state->entries) entry->alive = false;
        state->liveCount = 0;
        state->sole = nullptr;
        if (state->raising > 0) {
            state->tidyAfterRaise = true;
            return;
        }
        // Handlers are destroyed off the list: one whose captures unsubscribe finds nothing.
        auto dropped = std::move(state->entries);
        state->entries.clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    struct State {
        const char* name = nullptr;
        EventToken nextToken = 0;
        std::vector<std::unique_ptr<Entry>> entries;
        // The entry when it is the only one on the list and alive, else none: what a raise
        // can call without looking at the list.
        Entry* sole = nullptr;
        std::size_t liveCount = 0;
        int raising = 0;              // raises running now (nested ones included)
        bool tidyAfterRaise = false;  // withdrawn entries or an orphaned state wait for the outermost raise
        std::uint64_t raises = 0;     // raises begun so far
        std::shared_ptr<State> orphaned;  // the event is gone; kept to the end of the raise
    };

    // Inline, and no more than the raise needs when nothing changes under it: the
    // bookkeeping for handlers that withdraw or destroy the event waits behind one flag.
    void Raise(bool stopWhenOvertaken, Args... args) {
        // Not a shared_ptr copy: the destructor hands the list over (orphaned) when it runs
        // inside a raise, so a plain reference stays good to the end of this one.
        State& state = *m_state;
        // One handler, the usual case: nothing can overtake it or change the list before it.
        Entry* sole = state.sole;
        if (!sole) [[unlikely]] {
            if (!state.entries.empty()) RaiseEach(state, stopWhenOvertaken, args...);
            return;
        }
        RaiseScope scope(state);
        ++state.raises;
        Call(state, *sole, args...);
    }

    [[gnu::noinline]] static void RaiseEach(State& state, bool stopWhenOvertaken, Args... args) {
        RaiseScope scope(state);
        const std::uint64_t raise = ++state.raises;
        // Entries are only appended while a raise runs, so the first `count` are this raise's
        // snapshot. Each is looked up again after every call: a handler that subscribes may
        // move the list (the entries themselves stay where they are).
        const std::size_t count = state.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (stopWhenOvertaken && state.raises != raise) break;
            Entry& entry = *state.entries[i];
            if (entry.alive) Call(state, entry, args...);
        }
    }

    static void Call(State& state, Entry& entry, Args... args) {
        // The name is looked at only when a handler throws.
        try {
            entry.handler(args...);
        } catch (...) {
            detail::LogCurrentException(state.name);
        }
    }

    // Counts a raise in and out, and tidies the list when the outermost one ends (also when
    // logging a handler's failure throws).
    class RaiseScope {
    public:
        explicit RaiseScope(State& state) : m_state(state) { ++m_state.raising; }
        ~RaiseScope() {
            if (--m_state.raising == 0 && m_state.tidyAfterRaise) [[unlikely]]
                Tidy(m_state);
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        State& m_state;
    };

    [[gnu::noinline]] static void Tidy(State& state) {
        state.tidyAfterRaise = false;
        std::erase_if(state.entries, [](const auto& e) { return !e->alive; });
        UpdateSole(state);
        if (state.orphaned) auto last = std::move(state.orphaned);  // the last use of the state
    }

    static void UpdateSole(State& state) {
        state.sole = state.entries.size() == 1 && state.entries.front()->alive ? state.entries.front().get() : nullptr;
    }

    static bool Remove(State& state, EventToken token) {
        auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [token](const auto& e) { return e->token == token && e->alive; });
        if (it == state.entries.end()) return false;
        (*it)->alive = false;
        --state.liveCount;
        state.sole = nullptr;  // the one withdrawn, or one of several
        if (state.raising > 0) {
            state.tidyAfterRaise = true;
            return true;
        }
        auto dropped = std::move(*it);  // destroyed off the list: its captures may unsubscribe
        state.entries.erase(it);
        UpdateSole(state);
        return true;
    }

    std::shared_ptr<State> m_state;
};

}  // namespace varno::engine
