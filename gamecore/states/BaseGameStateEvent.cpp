/*
 * Keeps callbacks in one list per state type and calls those whose type matches a given state. The
 * public Subscribe and Unsubscribe hand the type to Add and Remove, which share the lists and one
 * token counter; CallEvent tests the state against each list's type.
 */
#include "gamecore/states/BaseGameStateEvent.h"

#include "gamecore/states/BaseGameState.h"

#include <algorithm>

namespace varno {

BaseGameStateEvent::Token BaseGameStateEvent::Subscribe(Callback callback) {
    return Subscribe<BaseGameState>(std::move(callback));
}

bool BaseGameStateEvent::Unsubscribe(Token token) { return Unsubscribe<BaseGameState>(token); }

BaseGameStateEvent::Token BaseGameStateEvent::Add(std::type_index type, bool (*matches)(const BaseGameState*),
                                                  Callback callback) {
    auto list = std::find_if(m_types.begin(), m_types.end(), [&](const TypeList& l) { return l.type == type; });
    if (list == m_types.end()) {
        // The list keeps its own type test, because CallEvent has only the state and no template
        // type left to cast to.
        m_types.push_back(TypeList{type, matches, {}});
        list = std::prev(m_types.end());
    }
    // Counting up before use makes the first token 1, so 0 is never handed out by the first
    // registrations. The counter is shared by the lists of all types.
    Token token = ++m_lastToken;
    list->callbacks.push_back(Entry{token, std::make_shared<Callback>(std::move(callback))});
    return token;
}

bool BaseGameStateEvent::Remove(std::type_index type, Token token) {
    auto list = std::find_if(m_types.begin(), m_types.end(), [&](const TypeList& l) { return l.type == type; });
    if (list == m_types.end()) return false;
    auto& callbacks = list->callbacks;
    auto entry = std::find_if(callbacks.begin(), callbacks.end(), [&](const Entry& e) { return e.token == token; });
    if (entry == callbacks.end()) return false;
    // An emptied list stays in m_types, so its type keeps its place in the calling order.
    callbacks.erase(entry);
    return true;
}

void BaseGameStateEvent::CallEvent(BaseGameState& state) {
    // Callbacks may subscribe or unsubscribe while called: walk copies.
    std::vector<std::pair<bool (*)(const BaseGameState*), std::vector<Entry>>> snapshot;
    snapshot.reserve(m_types.size());
    // The copied entries share ownership of their callables, so a callback removed during this
    // call still runs in it, and one added waits for the next call.
    for (const auto& list : m_types) snapshot.emplace_back(list.matches, list.callbacks);
    for (const auto& [matches, callbacks] : snapshot) {
        if (!matches(&state)) continue;
        for (const auto& entry : callbacks) (*entry.callback)(state);
    }
}

}  // namespace varno
