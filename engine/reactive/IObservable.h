#pragma once
// A source of values that observers subscribe to. Subjects, reactive properties and their
// read-only views all are one, so bookkeeping code (a subscriber container, a panel's
// subscriptions) can take any of them.
#include "engine/runtime/Disposable.h"

#include <functional>

namespace varno::engine {

// The value of a stream that only says "it happened".
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

template <typename T>
class IObservable {
public:
    using Observer = std::function<void(const T&)>;

    virtual ~IObservable() = default;
    // The observer is called for each value until the returned handle is disposed.
    virtual Subscription Subscribe(Observer observer) = 0;
};

}  // namespace varno::engine
