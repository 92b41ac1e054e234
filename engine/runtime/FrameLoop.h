#pragma once
// The frame loop: one main thread, a fixed order of phases per frame. Engine facilities
// (scenes, routines, tweens, animators, physics, rendering) register a hook in their
// phase; every hook runs inside a guard, so an exception is logged and the frame goes on.
#include "engine/runtime/Clock.h"
#include "engine/runtime/Disposable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varno::engine {

enum class FramePhase : int {
    Input = 0,     // pointer and finger events
    Dispatch,      // main-thread work from other threads, timers
    Update,        // per-frame component calls (first-frame calls before them)
    Routines,      // routines waiting for the next frame or for time
    Tweens,
    Animators,
    Physics,       // simulation step and trigger callbacks
    LateUpdate,
    EndOfFrame,    // routines waiting for the end of the frame
    Destroy,       // deferred destruction
    SceneChanges,  // finishing asynchronous scene loads and unloads
    Render,
    Count
};

// The time values of the current frame.
struct FrameTime {
    float deltaTime = 0.0f;          // scaled frame length
    float unscaledDeltaTime = 0.0f;  // frame length before time scale
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;     // frames started so far; the first frame is 1
    float timeScale = 1.0f;
};

using HookId = std::uint64_t;

class FrameLoop {
public:
    using Hook = std::function<void()>;

    explicit FrameLoop(std::unique_ptr<IClock> clock);

    // Hooks of one phase run in ascending `order`, then in the order they were added.
    HookId AddHook(FramePhase phase, std::string name, Hook hook, int order = 0);
    // Safe to call from inside a hook; a removed hook does not run again.
    void RemoveHook(HookId id);
    Subscription AddScopedHook(FramePhase phase, std::string name, Hook hook, int order = 0);

    // Runs one whole frame: advances the clock, then every phase in order.
    void Tick();

    const FrameTime& Time() const { return m_time; }
    void SetTimeScale(float scale) { m_time.timeScale = scale; }
    IClock& Clock() { return *m_clock; }
    void SetClock(std::unique_ptr<IClock> clock) { m_clock = std::move(clock); }

    // The phase that is running now (Count between frames).
    FramePhase CurrentPhase() const { return m_phase; }
    bool InFrame() const { return m_phase != FramePhase::Count; }

private:
    struct Entry {
        HookId id;
        int order;
        std::string name;
        Hook hook;
        bool alive = true;
    };
    std::unique_ptr<IClock> m_clock;
    std::array<std::vector<std::shared_ptr<Entry>>, static_cast<std::size_t>(FramePhase::Count)> m_hooks;
    std::vector<std::shared_ptr<Entry>> m_snapshot;
    HookId m_nextId = 0;
    FrameTime m_time;
    FramePhase m_phase = FramePhase::Count;
};

}  // namespace varno::engine
