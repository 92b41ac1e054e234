#include "engine/routine/Routines.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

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

struct Routines::Task : detail::RoutineTask {
    std::uint64_t id = 0;
    Routine::Handle top;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    bool running = false;        // its code is on the stack right now
    bool stopRequested = false;  // stopped while running: end at the next suspension
    bool dead = false;
};

Routines::Routines(Engine& engine) : m_loop(engine.Loop()) {
    m_routinesHook = m_loop.AddScopedHook(FramePhase::Routines, "routines", [this] { Advance(FramePhase::Routines); });
    m_endOfFrameHook =
        m_loop.AddScopedHook(FramePhase::EndOfFrame, "end-of-frame routines", [this] { Advance(FramePhase::EndOfFrame); });
}

Routines::~Routines() {
    m_tearingDown = true;
    m_byId.clear();
    auto tasks = std::move(m_tasks);
    for (auto& task : tasks) {
        if (task->dead || task->running) continue;
        task->dead = true;
        task->wait = {};
        if (auto top = std::exchange(task->top, {})) top.destroy();
    }
}

RoutineHandle Routines::Start(Routine routine, std::weak_ptr<const void> owner) {
    if (!routine.IsValid() || m_tearingDown) return {};
    bool hasOwner = HasOwner(owner);
    if (hasOwner && owner.expired()) return {};

    auto task = std::make_unique<Task>();
    task->loop = &m_loop;
    task->id = ++m_nextId;
    task->top = routine.Release();
    task->top.promise().task = task.get();
    task->owner = std::move(owner);
    task->hasOwner = hasOwner;
    Task& t = *task;
    m_tasks.push_back(std::move(task));
    m_byId.emplace(t.id, &t);

    RoutineHandle handle{t.id};
    t.running = true;
    t.top.resume();
    t.running = false;
    AfterRun(t);
    return handle;
}

bool Routines::Stop(RoutineHandle handle) {
    auto it = m_byId.find(handle.id);
    if (it == m_byId.end()) return false;
    Kill(*it->second);
    Compact();
    return true;
}

bool Routines::IsRunning(RoutineHandle handle) const { return m_byId.count(handle.id) != 0; }

void Routines::StopAll(const std::weak_ptr<const void>& owner) {
    if (!HasOwner(owner)) return;
    ++m_iterating;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        Task& t = *m_tasks[i];
        if (!t.dead && t.hasOwner && SameOwner(t.owner, owner)) Kill(t);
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
    // Routines started during this pass already ran up to their first wait; they are not visited.
    for (std::size_t i = 0, n = m_tasks.size(); i < n; ++i) {
        Task& t = *m_tasks[i];
        if (t.dead || t.running) continue;
        if (t.hasOwner && t.owner.expired()) {
            Kill(t);
            continue;
        }
        detail::RoutineWait& wait = t.wait;
        if (!wait.resume || wait.phase != phase) continue;
        if (frame < wait.notBeforeFrame) {
            if (phase == FramePhase::EndOfFrame) m_endOfFrameWaits = true;
            continue;
        }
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
                t.running = false;
                if (!ok || t.stopRequested) {
                    Kill(t);
                    continue;
                }
                if (!over) continue;
                break;
            }
        }
        Resume(t);
    }
    --m_iterating;
    Compact();
}

void Routines::Resume(Task& task) {
    auto next = std::exchange(task.wait.resume, {});
    // A condition may hold on to what it looks at: it goes with its wait.
    if (task.wait.kind == detail::WaitKind::Condition) task.wait.ready = nullptr;
    task.running = true;
    next.resume();
    task.running = false;
    AfterRun(task);
}

void Routines::AfterRun(Task& task) {
    if (task.dead) return;
    if (task.top.done()) {
        // Tested before it is copied: copying even an empty exception_ptr is a library call.
        if (task.top.promise().exception) LogRoutineException(task.top.promise().exception);
        Kill(task);
    } else if (task.stopRequested) {
        Kill(task);
    } else if (!task.wait.resume) {
        // Only the awaitables of Routine can suspend it, and each leaves a wait behind.
        Log::Error("A routine suspended without waiting for anything; it is stopped");
        Kill(task);
    } else if (task.wait.phase == FramePhase::EndOfFrame) {
        m_endOfFrameWaits = true;
    }
}

void Routines::Kill(Task& task) {
    if (task.dead) return;
    m_byId.erase(task.id);
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    task.dead = true;
    ++m_deadCount;
    task.wait = {};
    // Destroying the frame runs the destructors of its locals, which may stop or start routines.
    if (auto top = std::exchange(task.top, {})) top.destroy();
}

void Routines::Compact() {
    if (m_iterating > 0 || m_deadCount == 0) return;
    std::erase_if(m_tasks, [](const std::unique_ptr<Task>& t) { return t->dead; });
    m_deadCount = 0;
}

}  // namespace varno::engine
