#pragma once
// Frame streams and timers on the current engine's clock (see ReactiveScheduler for when
// each of them runs). Every operation returns a handle that cancels the work when
// disposed; the overloads taking an owner token also stop once the owner expires.
#include "engine/reactive/ReactiveScheduler.h"

namespace varno::engine {

class Observable {
public:
    using Callback = ReactiveScheduler::Callback;

    Observable() = delete;

    // Called every frame, from the next frame on.
    static Subscription EveryUpdate(Callback callback);
    static Subscription EveryUpdate(OwnerToken owner, Callback callback);

    // Called once, in the next frame.
    static Subscription NextFrame(Callback callback);
    static Subscription NextFrame(OwnerToken owner, Callback callback);

    // Called once, `seconds` after now.
    static Subscription Timer(double seconds, Callback callback, bool ignoreTimeScale = false);
    static Subscription Timer(OwnerToken owner, double seconds, Callback callback, bool ignoreTimeScale = false);

    // Called every `seconds`; the n-th call at n x seconds from now.
    static Subscription Interval(double seconds, Callback callback, bool ignoreTimeScale = false);
    static Subscription Interval(OwnerToken owner, double seconds, Callback callback, bool ignoreTimeScale = false);

private:
    static ReactiveScheduler& Scheduler();
};

}  // namespace varno::engine
