#include "engine/routine/Routines.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <utility>

namespace varno::engine {
namespace {

// Simulated frame times add up in binary floating point (60 steps of 1/60 s fall a hair
// short of 1 s); a time wait ends when the clock is within this margin of its end.
constexpr double kTimeTolerance = 1e-7;

bool HasOwner(const std::weak_ptr<const void>& owner) {
    // An empty weak pointer means "no owner"; one whose owner is gone still has a control block.
    std::weak_ptr<const void> none;
    return owner.owner_before(none) || none.owner_before(owner);
}

bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void LogRoutineException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Exception in routine: {}", e.what());
    } catch (...) {
        Log::Error("Exception in routine: unknown exception");
    }
}

}  // namespace

Routines::Routines(Engine& engine) : m_loop(engine.Loop()) {
    m_routinesHook = m_loop.AddScopedHook(FramePhase::Routines, "routines", [this] { Advance(FramePhase::Routines); });
    m_endOfFrameHook =
        m_loop.AddScopedHook(FramePhase::EndOfFrame, "end-of-frame routines", [this] { Advance(FramePhase::EndOfFrame); });
}

Routines::~Routines() {
    m_tearingDown = true;
    m_slots.clear();  // handles answer "not running" from here on
    auto tasks = std::move(m_tasks);
    for (auto& task : tasks) {
        if (task.dead || task.running) continue;
        task.dead = true;
        if (auto top = std::exchange(task.top, {})) top.destroy();
    }
}

std::uint32_t Routines::TakeSlot() {
    ++m_running;
    if (!m_freeSlots.empty()) {
        std::uint32_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        return slot;
    }
    m_slots.emplace_back();
    return static_cast<std::uint32_t>(m_slots.size() - 1);
}

void Routines::FreeSlot(std::uint32_t slot) {
    --m_running;
    ++m_slots[slot].generation;
    m_freeSlots.push_back(slot);
}

std::size_t Routines::Find(RoutineHandle handle) const {
    const auto slot = static_cast<std::uint32_t>(handle.id) - 1;
    const auto generation = static_cast<std::uint32_t>(handle.id >> 32);
    if (handle.id == 0 || slot >= m_slots.size() || m_slots[slot].generation != generation) return kNone;
    return m_slots[slot].index;
}

RoutineHandle Routines::Start(Routine routine, std::weak_ptr<const void> owner) {
    if (!routine.IsValid() || m_tearingDown) return {};
    bool hasOwner = HasOwner(owner);
    if (hasOwner && owner.expired()) return {};

    Routine::Handle top = routine.Release();
    top.promise().own.loop = &m_loop;
    top.promise().task = &top.promise().own;
    const std::uint32_t slot = TakeSlot();
    const std::size_t index = m_tasks.size();
    m_slots[slot].index = static_cast<std::uint32_t>(index);
    m_tasks.push_back(Task{top, slot, hasOwner, false, false, false, std::move(owner)});
    const RoutineHandle handle{(std::uint64_t{m_slots[slot].generation} << 32) | (slot + 1)};

    // Held in place while it runs: what it calls may stop routines, which compacts the list.
    ++m_iterating;
    m_tasks[index].running = true;
    top.resume();
    m_tasks[index].running = false;
    AfterRun(index);
    --m_iterating;
    Compact();
    return handle;
}

bool Routines::Stop(RoutineHandle handle) {
    const std::size_t index = Find(handle);
    if (index == kNone) return false;
    Kill(index);
    Compact();
    return true;
}

bool Routines::IsRunning(RoutineHandle handle) const { return Find(handle) != kNone; }

void Routines::StopAll(const std::weak_ptr<const void>& owner) {
    if (!HasOwner(owner)) return;
    ++m_iterating;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        const Task& t = m_tasks[i];
        if (!t.dead && t.hasOwner && SameOwner(t.owner, owner)) Kill(i);
    }
    --m_iterating;
    Compact();
}

void Routines::Advance(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        // Most frames no routine waits for their end: the pass is skipped, and the owner
        // checks wait for the next frame's pass.
        if (!m_endOfFrameWaits) return;
        m_endOfFrameWaits = false;
    }
    const FrameTime& time = m_loop.Time();
    const std::int64_t frame = time.frameCount;
    ++m_iterating;
    // By index: a routine started during this pass may grow the list (it already ran up to
    // its first wait and is not visited).
    for (std::size_t i = 0, n = m_tasks.size(); i < n; ++i) {
        Task& t = m_tasks[i];
        if (t.dead || t.running) continue;
        if (t.hasOwner && t.owner.expired()) {
            Kill(i);
            continue;
        }
        detail::RoutineWait& wait = t.top.promise().own.wait;
        if (!wait.resume || wait.phase != phase) continue;
        if (frame < wait.notBeforeFrame) {
            if (phase == FramePhase::EndOfFrame) m_endOfFrameWaits = true;
            continue;
        }
        // Frame waits, by far the most common, pass straight on.
        if (wait.kind != detail::WaitKind::Frame) {
            switch (wait.kind) {
            case detail::WaitKind::Frame: break;
            case detail::WaitKind::GameTime:
                if (time.time + kTimeTolerance < wait.until) continue;
                break;
            case detail::WaitKind::RealTime:
                if (time.realtimeSinceStartup + kTimeTolerance < wait.until) continue;
                break;
            case detail::WaitKind::Condition: {
                // Marked as running so that a condition which stops its own routine does not
                // destroy the condition while it is being called.
                bool over = false;
                t.running = true;
                bool ok = SafeInvoke("routine wait condition", [&] { over = wait.ready(); });
                Task& after = m_tasks[i];  // the condition may have started routines
                after.running = false;
                if (!ok || after.stopRequested) {
                    Kill(i);
                    continue;
                }
                if (!over) continue;
                break;
            }
            }
        }
        Resume(i);
    }
    --m_iterating;
    Compact();
}

void Routines::Resume(std::size_t index) {
    Routine::Handle top = m_tasks[index].top;
    detail::RoutineWait& wait = top.promise().own.wait;
    auto next = std::exchange(wait.resume, {});
    // A condition may hold on to what it looks at: it goes with its wait.
    if (wait.kind == detail::WaitKind::Condition) wait.ready = nullptr;
    m_tasks[index].running = true;
    next.resume();
    Task& task = m_tasks[index];  // by index again: the routine may have started others
    task.running = false;
    // The usual step: it waits again (a routine with a wait is suspended, not finished).
    if (wait.resume && !task.stopRequested) {
        if (wait.phase == FramePhase::EndOfFrame) m_endOfFrameWaits = true;
        return;
    }
    AfterRun(index);
}

void Routines::AfterRun(std::size_t index) {
    Task& task = m_tasks[index];
    if (task.dead) return;
    const detail::RoutineWait& wait = task.top.promise().own.wait;
    if (task.top.done()) {
        // Tested before it is copied: copying even an empty exception_ptr is a library call.
        if (task.top.promise().exception) LogRoutineException(task.top.promise().exception);
        Kill(index);
    } else if (task.stopRequested) {
        Kill(index);
    } else if (!wait.resume) {
        // Only the awaitables of Routine can suspend it, and each leaves a wait behind.
        Log::Error("A routine suspended without waiting for anything; it is stopped");
        Kill(index);
    } else if (wait.phase == FramePhase::EndOfFrame) {
        m_endOfFrameWaits = true;
    }
}

void Routines::Kill(std::size_t index) {
    Task& task = m_tasks[index];
    if (task.dead) return;
    if (!task.stopRequested) FreeSlot(task.slot);  // a stop requested earlier freed it already
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    task.dead = true;
    ++m_deadCount;
    // Destroying the frame (its wait with it) runs the destructors of its locals, which may
    // stop or start routines: nothing of the task is touched after.
    if (auto top = std::exchange(task.top, {})) top.destroy();
}

void Routines::Compact() {
    if (m_iterating > 0 || m_deadCount == 0) return;
    std::erase_if(m_tasks, [](const Task& t) { return t.dead; });
    for (std::size_t i = 0; i < m_tasks.size(); ++i) m_slots[m_tasks[i].slot].index = static_cast<std::uint32_t>(i);
    m_deadCount = 0;
}

}  // namespace varno::engine
