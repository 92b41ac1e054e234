#pragma once
// BaseGameStateEvent: callbacks filed by game-state type. A callback filed under a type is
// called for every state of that type or of a type derived from it; Subscribe without a
// type files under BaseGameState, so it hears every state.
//
//   auto t = proxy.StateEnterSubscribers.Subscribe<LevelEndState>([](BaseGameState& s) { ... });
//   proxy.StateEnterSubscribers.Unsubscribe<LevelEndState>(t);
//
// CallEvent visits the types in the order they were first subscribed, and each type's
// callbacks in subscription order, over a snapshot - a callback may unsubscribe itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace varno {

class BaseGameState;

class BaseGameStateEvent {
public:
    using Callback = std::function<void(BaseGameState&)>;
    using Token = std::uint64_t;

    Token Subscribe(Callback callback);
    template <typename T>
    Token Subscribe(Callback callback) {
        return Add(typeid(T), &IsA<T>, std::move(callback));
    }
    // Removes that registration from the list of its type; false when the type has no list
    // or the registration is not (or no longer) in it.
    bool Unsubscribe(Token token);
    template <typename T>
    bool Unsubscribe(Token token) {
        return Remove(typeid(T), token);
    }

    void CallEvent(BaseGameState& state);

private:
    template <typename T>
    static bool IsA(const BaseGameState* state) {
        return dynamic_cast<const T*>(state) != nullptr;
    }

    struct Entry {
        Token token;
        std::shared_ptr<Callback> callback;
    };
    struct TypeList {
        std::type_index type;
        bool (*matches)(const BaseGameState*);
        std::vector<Entry> callbacks;
    };

    Token Add(std::type_index type, bool (*matches)(const BaseGameState*), Callback callback);
    bool Remove(std::type_index type, Token token);

    std::vector<TypeList> m_types;  // in order of first registration
    Token m_lastToken = 0;
};

}  // namespace varno
