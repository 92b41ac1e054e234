/*
 * Builds the waits that need a condition or a clock reading; each goes through LoopOf first, which
 * throws for a routine not being run.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>

namespace varno::engine::detail {

void ThrowNotRunByFacility() {
    throw std::logic_error("A routine can only wait while it is run by the Routines facility");
}

ConditionAwaiter MakeConditionWait(RoutineTask* task, std::function<bool()> ready) {
    const FrameLoop& loop = LoopOf(task);
    if (!ready) throw std::invalid_argument("A routine cannot wait on an empty condition");
    // A condition that already holds costs no suspension; otherwise the next check is due one
    // frame later.
    if (ready()) return {task, {}, 0, true};
    return {task, std::move(ready), loop.Time().frameCount + 1, false};
}

FrameAwaiter MakeGameTimeWait(RoutineTask* task, double seconds) {
    const FrameLoop& loop = LoopOf(task);
    // Both limits are set: at time 10.0, a wait of 0.5 is due from 10.5, but never before the next
    // frame.
    return {task, FramePhase::Routines, WaitKind::GameTime, loop.Time().frameCount + 1, loop.Time().time + seconds};
}

FrameAwaiter MakeRealTimeWait(RoutineTask* task, double seconds) {
    const FrameLoop& loop = LoopOf(task);
    return {task, FramePhase::Routines, WaitKind::RealTime, loop.Time().frameCount + 1,
            loop.Time().realtimeSinceStartup + seconds};
}

}  // namespace varno::engine::detail
