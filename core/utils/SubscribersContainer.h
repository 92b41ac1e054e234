#pragma once
// Subscriptions filed by key, released per key. Modules and panels file what they
// subscribe under their current stage (Inactive or Show), so that what they subscribe
// while shown is released when they hide, and what they subscribe while inactive when
// they are destroyed. A null key stands for the container itself.
#include "engine/runtime/Disposable.h"
#include "engine/reactive/IObservable.h"

#include <functional>
#include <map>
#include <vector>

namespace varno {

// Where a module part or a panel stands; its subscriptions are filed under it.
enum class SubscriptionStage : int { None = 0, Inactive = 1, Show = 2 };

class SubscribersContainer {
public:
    using Key = const void*;

    template <typename T>
    void Subscribe(engine::IObservable<T>& observable, std::function<void(const T&)> callback, Key key = nullptr) {
        Add(observable.Subscribe(std::move(callback)), key);
    }
    // Files a subscription made elsewhere (an event's scoped subscription, a timer).
    void Add(engine::Subscription subscription, Key key = nullptr);

    // Releases every subscription of that key; a key without any does nothing.
    void FreeSubscribers(Key key = nullptr);
    void FreeAllSubscribers();
    bool IsEmpty() const;

    // Stage keys: a stage is filed under its own distinct key.
    static Key StageKey(SubscriptionStage stage);

private:
    std::map<Key, std::vector<engine::Subscription>> m_subscribeMap;
};

}  // namespace varno
