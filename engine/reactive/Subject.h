#pragma once
// A stream that passes on every value given to OnNext to the observers subscribed at that
// moment. Unlike a property it keeps no value, so a late observer hears nothing of the past.
// `Subject<Unit>` is the stream of bare occurrences.
#include "engine/reactive/Event.h"
#include "engine/reactive/IObservable.h"

#include <type_traits>

namespace varno::engine {

template <typename T>
class Subject final : public IObservable<T> {
public:
    using typename IObservable<T>::Observer;

    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { m_event.Invoke(value); }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        m_event.Invoke(Unit{});
    }

    Subscription Subscribe(Observer observer) override {
        if (!observer) return {};
        return m_event.SubscribeScoped(std::move(observer));
    }
    // Occurrence streams take observers without an argument.
    Subscription Subscribe(std::function<void()> observer)
        requires std::is_same_v<T, Unit>
    {
        if (!observer) return {};
        return m_event.SubscribeScoped([observer = std::move(observer)](const Unit&) { observer(); });
    }

    bool HasObservers() const { return m_event.HasListeners(); }

private:
    Event<const T&> m_event;
};

}  // namespace varno::engine
