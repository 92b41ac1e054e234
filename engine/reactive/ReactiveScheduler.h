#pragma once
// The engine facility behind the frame streams and timers of `Observable`. It runs on the
// engine's frame loop:
//  - timers and intervals in the dispatch phase, after the main-thread work (order 0), so a
//    timer callback sees this frame's posted results and runs before any component update;
//  - per-frame and next-frame streams in the update phase at order 100, after the
//    per-frame component calls, as a component's own per-frame step would run.
// Work started during a frame first runs in the next one, whatever phase started it, so a
// stream never runs twice in the frame that created it and timers never fire at once.
//
// Timers count scaled frame time by default, or unscaled time when asked to. A one-shot
// timer fires in the first frame whose time reaches its due time. An interval's n-th call
// is due at n x period from its start (no drift); it runs at most once per frame, and
// periods missed inside one long frame are merged into that one call.
//
// Every callback runs guarded: an exception is logged and the other callbacks go on.
// Handles may outlive the engine; disposing them then does nothing.
#include "engine/runtime/Disposable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace varno::engine {

class Engine;

// The lifetime token of an owner: work bound to it stops once it expires.
using OwnerToken = std::weak_ptr<const void>;

class ReactiveScheduler {
public:
    using Callback = std::function<void()>;

    explicit ReactiveScheduler(Engine& engine);
    ~ReactiveScheduler();
    ReactiveScheduler(const ReactiveScheduler&) = delete;
    ReactiveScheduler& operator=(const ReactiveScheduler&) = delete;

    // `owner`, when given, ends the work as soon as it expires (checked before each call).
    Subscription EveryUpdate(Callback callback, std::optional<OwnerToken> owner = std::nullopt);
    Subscription NextFrame(Callback callback, std::optional<OwnerToken> owner = std::nullopt);
    Subscription Timer(double seconds, Callback callback, bool ignoreTimeScale = false,
                       std::optional<OwnerToken> owner = std::nullopt);
    Subscription Interval(double seconds, Callback callback, bool ignoreTimeScale = false,
                          std::optional<OwnerToken> owner = std::nullopt);

    // Work not yet ended or disposed.
    std::size_t FrameStreamCount() const;
    std::size_t TimerCount() const;

private:
    struct Entry {
        Callback callback;
        std::optional<OwnerToken> owner;
        std::int64_t startFrame = 0;
        bool repeat = false;
        bool alive = true;
        bool running = false;
        // Timers only.
        bool ignoreTimeScale = false;
        double start = 0.0;
        double period = 0.0;  // 0 for a one-shot timer
        double due = 0.0;
        std::int64_t dueIndex = 0;  // intervals: `due` is start + dueIndex x period
    };
    using EntryPtr = std::shared_ptr<Entry>;

    Subscription Add(std::vector<EntryPtr>& list, EntryPtr entry);
    void RunFrameStreams();
    void RunTimers();
    // Calls the entry guarded; false when it is over (disposed, owner gone) and must go.
    bool Call(Entry& entry, const char* what);
    double Now(bool ignoreTimeScale) const;
    static void Compact(std::vector<EntryPtr>& list);

    Engine& m_engine;
    std::vector<EntryPtr> m_frameStreams;
    std::vector<EntryPtr> m_timers;
    // What a pass walks while its callbacks may start or end entries; kept between frames so
    // a frame with a timer pending (a cooldown, say) allocates nothing. Empty between passes.
    std::vector<EntryPtr> m_frameStreamsPass;
    std::vector<EntryPtr> m_timersPass;
    Subscription m_updateHook;
    Subscription m_dispatchHook;
};

}  // namespace varno::engine
