#pragma once
// The scheduler record shared by a routine and the routines it awaits: what the innermost
// suspended routine waits for, and which coroutine to resume when the wait is over.
//
// The wait is a small tagged value: frame and time waits, by far the most common, are
// checked inline each frame without a type-erased call; only a condition carries one.
#include "engine/runtime/FrameLoop.h"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace varno::engine::detail {

enum class WaitKind : std::uint8_t {
    Frame,      // the phase of a frame no earlier than notBeforeFrame
    GameTime,   // and the scaled clock has reached `until`
    RealTime,   // and the unscaled clock has reached `until`
    Condition,  // and `ready` answers true
};

struct RoutineWait {
    std::coroutine_handle<> resume;           // empty while nothing waits
    std::int64_t notBeforeFrame = 0;          // first frame in which it may end
    double until = 0.0;                       // the clock reading of a time wait
    FramePhase phase = FramePhase::Routines;  // the phase in which the wait is checked
    WaitKind kind = WaitKind::Frame;
    std::function<bool()> ready;              // a condition's check; empty for any other kind
};

struct RoutineTask {
    const FrameLoop* loop = nullptr;
    RoutineWait wait;
};

}  // namespace varno::engine::detail
