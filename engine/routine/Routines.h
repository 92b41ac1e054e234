#pragma once
// The Routines facility: runs started routines once per frame.
//
// Waits for the next frame, for time and for conditions are checked in FramePhase::Routines,
// waits for the end of the frame in FramePhase::EndOfFrame, routines in the order they were
// started. A routine ends when its body returns, when it is stopped by handle, or when its
// owner expires (checked before every resumption and once per frame); its coroutine frame
// is destroyed then, so nothing it holds leaks. An exception escaping a routine is logged
// as an error and ends that routine only. Tearing the facility down (with the engine)
// destroys the frames of routines still suspended.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/runtime/Disposable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varno::engine {

class Engine;

class Routines {
public:
    explicit Routines(Engine& engine);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs `routine` at once up to its first suspension. With an owner (an object's or a
    // component's LifetimeToken, or any weak pointer) the routine stops when the owner
    // expires; an owner already expired means the routine is not run at all. The handle of a
    // routine that finished synchronously already reads as not running.
    RoutineHandle Start(Routine routine, std::weak_ptr<const void> owner = {});
    // Returns whether the routine was running. A routine may stop itself: it then ends at
    // its next suspension.
    bool Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    // Stops every routine started with this owner (the owner may already have expired).
    void StopAll(const std::weak_ptr<const void>& owner);
    std::size_t RunningCount() const { return m_running; }

private:
    // One started routine, by value: what the frame's pass reads first comes first. Its wait
    // is in the routine's own frame (Routine::promise_type::own).
    struct Task {
        Routine::Handle top;
        std::uint32_t slot = 0;      // its entry in m_slots, which its handle names
        bool hasOwner = false;
        bool running = false;        // its code is on the stack right now
        bool stopRequested = false;  // stopped while running: end at the next suspension
        bool dead = false;
        std::weak_ptr<const void> owner;
    };
    // What a handle names: a slot whose generation moves on when its routine ends, so an old
    // handle never reaches a routine started later in the same slot.
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t index = 0;  // of its task in m_tasks
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void Advance(FramePhase phase);
    void Resume(std::size_t index);
    void AfterRun(std::size_t index);
    void Kill(std::size_t index);
    void Compact();
    std::size_t Find(RoutineHandle handle) const;
    std::uint32_t TakeSlot();
    void FreeSlot(std::uint32_t slot);

    FrameLoop& m_loop;
    std::vector<Task> m_tasks;  // in start order; ended ones removed between passes
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::size_t m_running = 0;
    int m_iterating = 0;             // positions in m_tasks hold while this is above 0
    std::size_t m_deadCount = 0;     // ended tasks still in m_tasks
    bool m_endOfFrameWaits = false;  // some task may wait for the end of a frame
    bool m_tearingDown = false;
    Subscription m_routinesHook;
    Subscription m_endOfFrameHook;
};

}  // namespace varno::engine
