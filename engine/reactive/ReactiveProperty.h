#pragma once
// A value holder that notifies its observers of each change (compared with ==) and tells a
// new observer the current value at once. Observers may subscribe and unsubscribe while a
// notification is running; an observer withdrawn during a notification is not called
// afterwards in it. An observer that sets the property again starts a new round at once;
// the overtaken round then stops, so every observer ends on the latest value and never
// hears a stale one after a newer one.
//
// Not copyable: observers hold on to this very instance.
#include "engine/reactive/Event.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace varno::engine {

template <typename T>
class ReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    using typename IReadOnlyReactiveProperty<T>::Observer;
    using IReadOnlyReactiveProperty<T>::Subscribe;

    ReactiveProperty() : m_value{} {}
    explicit ReactiveProperty(T initial) : m_value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return m_value; }

    // Stores `value`; observers hear of it only when it differs from the stored one.
    void SetValue(T value) {
        if (m_value == value) return;
        m_value = std::move(value);
        Notify();
    }
    // Stores `value` and notifies even when it equals the stored one.
    void SetValueAndForceNotify(T value) {
        m_value = std::move(value);
        Notify();
    }

    Subscription Subscribe(Observer observer, bool notifyCurrent) override {
        if (!observer) return {};
        // Subscribed before the first call, so a change made by that call reaches it too.
        Subscription subscription = m_changed.SubscribeScoped(observer);
        if (notifyCurrent) {
            T current = m_value;
            observer(current);
        }
        return subscription;
    }

    bool HasObservers() const { return m_changed.HasListeners(); }

private:
    void Notify() {
        const T current = m_value;  // the round's own copy: observers may change m_value
        // A newer round (an observer setting the property again) overtakes this one.
        m_changed.InvokeLatest(current);
    }

    T m_value;
    Event<const T&> m_changed;
};

}  // namespace varno::engine
