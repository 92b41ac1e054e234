/*
 * Forwards each call to the ReactiveScheduler of whichever engine is current at that moment, so
 * nothing is stored here and an engine must be current before a stream or timer is started. The
 * scheduler builds the entry and hands back the handle that passes through unchanged.
 */
#include "engine/reactive/Observable.h"

#include "engine/runtime/Engine.h"

namespace varno::engine {

ReactiveScheduler& Observable::Scheduler() { return Engine::Current().Get<ReactiveScheduler>(); }

Subscription Observable::EveryUpdate(Callback callback) { return Scheduler().EveryUpdate(std::move(callback)); }
Subscription Observable::EveryUpdate(OwnerToken owner, Callback callback) {
    // An owner that has already expired makes the scheduler queue nothing and return an empty
    // handle, while leaving the owner out means no lifetime check.
    return Scheduler().EveryUpdate(std::move(callback), std::move(owner));
}

Subscription Observable::NextFrame(Callback callback) { return Scheduler().NextFrame(std::move(callback)); }
Subscription Observable::NextFrame(OwnerToken owner, Callback callback) {
    return Scheduler().NextFrame(std::move(callback), std::move(owner));
}

Subscription Observable::Timer(double seconds, Callback callback, bool ignoreTimeScale) {
    return Scheduler().Timer(seconds, std::move(callback), ignoreTimeScale);
}
Subscription Observable::Timer(OwnerToken owner, double seconds, Callback callback, bool ignoreTimeScale) {
    return Scheduler().Timer(seconds, std::move(callback), ignoreTimeScale, std::move(owner));
}

Subscription Observable::Interval(double seconds, Callback callback, bool ignoreTimeScale) {
    return Scheduler().Interval(seconds, std::move(callback), ignoreTimeScale);
}
Subscription Observable::Interval(OwnerToken owner, double seconds, Callback callback, bool ignoreTimeScale) {
    // With 0.5 seconds started at time 2.0, a first frame reaching 3.6 makes one call, and the
    // next is due at 4.0.
    return Scheduler().Interval(seconds, std::move(callback), ignoreTimeScale, std::move(owner));
}

}  // namespace varno::engine
