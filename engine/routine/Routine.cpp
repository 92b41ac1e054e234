#include "engine/routine/Routine.h"

#include <stdexcept>

namespace varno::engine::detail {
namespace {

// Simulated frame times add up in binary floating point (60 steps of 1/60 s fall a hair
// short of 1 s); a wait ends when the clock is within this margin of its end.
constexpr double kTimeTolerance = 1e-7;

const FrameLoop& LoopOf(RoutineTask* task) {
    if (!task || !task->loop) throw std::logic_error("A routine can only wait while it is run by the Routines facility");
    return *task->loop;
}

}  // namespace

WaitAwaiter MakeFrameWait(RoutineTask* task, FramePhase phase) {
    const FrameLoop& loop = LoopOf(task);
    WaitAwaiter awaiter{task, {}, false};
    awaiter.wait.phase = phase;
    std::int64_t frame = loop.Time().frameCount;
    if (phase == FramePhase::EndOfFrame) {
        // This frame's end, unless the frame is already past it (or between frames).
        bool beforeEnd = loop.InFrame() && loop.CurrentPhase() < FramePhase::EndOfFrame;
        awaiter.wait.notBeforeFrame = beforeEnd ? frame : frame + 1;
    } else {
        awaiter.wait.notBeforeFrame = frame + 1;
    }
    return awaiter;
}

WaitAwaiter MakeConditionWait(RoutineTask* task, std::function<bool()> ready, bool checkAtOnce) {
    const FrameLoop& loop = LoopOf(task);
    WaitAwaiter awaiter{task, {}, false};
    if (!ready) throw std::invalid_argument("A routine cannot wait on an empty condition");
    if (checkAtOnce && ready()) {
        awaiter.ready = true;
        return awaiter;
    }
    awaiter.wait.phase = FramePhase::Routines;
    awaiter.wait.notBeforeFrame = loop.Time().frameCount + 1;
    awaiter.wait.ready = std::move(ready);
    return awaiter;
}

WaitAwaiter MakeGameTimeWait(RoutineTask* task, double seconds) {
    const FrameLoop* loop = &LoopOf(task);
    double end = loop->Time().time + seconds;
    return MakeConditionWait(task, [loop, end] { return loop->Time().time + kTimeTolerance >= end; }, false);
}

WaitAwaiter MakeRealTimeWait(RoutineTask* task, double seconds) {
    const FrameLoop* loop = &LoopOf(task);
    double end = loop->Time().realtimeSinceStartup + seconds;
    return MakeConditionWait(task, [loop, end] { return loop->Time().realtimeSinceStartup + kTimeTolerance >= end; },
                             false);
}

}  // namespace varno::engine::detail
