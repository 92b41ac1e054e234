#pragma once
// A value that can be read and watched but not set through this view.
#include "engine/reactive/IObservable.h"

namespace varno::engine {

template <typename T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    using typename IObservable<T>::Observer;

    virtual const T& Value() const = 0;
    // Always true: a property is never without a value. Kept for the stored record form,
    // which carries it next to the value.
    virtual bool HasValue() const { return true; }

    // A new observer is told the current value at once, then every change.
    Subscription Subscribe(Observer observer) final { return Subscribe(std::move(observer), true); }
    // With `notifyCurrent` false the observer hears only the changes after this call.
    virtual Subscription Subscribe(Observer observer, bool notifyCurrent) = 0;
};

}  // namespace varno::engine
