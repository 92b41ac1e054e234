#pragma once
// The scheduler record shared by a routine and the routines it awaits: what the innermost
// suspended routine waits for, and which coroutine to resume when the wait is over.
#include "engine/runtime/FrameLoop.h"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace varno::engine::detail {

struct RoutineWait {
    FramePhase phase = FramePhase::Routines;  // the phase in which the wait is checked
    std::int64_t notBeforeFrame = 0;          // first frame in which it may end
    std::function<bool()> ready;              // extra condition; empty means none
    std::coroutine_handle<> resume;           // empty while nothing waits
};

struct RoutineTask {
    const FrameLoop* loop = nullptr;
    RoutineWait wait;
};

}  // namespace varno::engine::detail
