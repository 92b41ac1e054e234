#pragma once
// Routine: the coroutine type of code that runs across frames.
//
//   Routine LoadingPanel::Visual() {
//       co_await Seconds{m_delayBeforeShow};
//       BringVisualUp();
//   }
//   routines.Start(Visual(), LifetimeToken());
//
// Calling a routine function only creates it; `Routines::Start` (or a Behaviour's
// `StartRoutine`) runs it at once, synchronously, up to its first suspension, and the
// Routines facility resumes it from then on. A routine that is never started is simply
// destroyed with its Routine object. Awaiting another routine starts that one at once as a
// nested routine of the same run; an exception escaping the nested routine is rethrown at
// the co_await in its caller.
//
// As with every C++ coroutine, parameters are copied into the frame but what they point to
// is not: do not make a capturing lambda itself a coroutine, and pass by value what the
// routine reads after its first suspension.
#include "engine/routine/Awaitables.h"
#include "engine/routine/RoutineWait.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace varno::engine {

class Routine;
class Routines;

namespace detail {

template <typename T>
concept DoneQueryable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

template <typename P>
concept PointerToDoneQueryable = !DoneQueryable<P> && requires(const P& p) {
    { p->IsDone() } -> std::convertible_to<bool>;
    { static_cast<bool>(p) };
};

// A routine can only wait while the Routines facility runs it (out of line: it throws).
[[noreturn]] void ThrowNotRunByFacility();

inline const FrameLoop& LoopOf(const RoutineTask* task) {
    if (!task || !task->loop) ThrowNotRunByFacility();
    return *task->loop;
}

// A suspension until a frame (and, for a time wait, a clock reading): written straight
// into the task, with no type-erased call, since most routines wait this way every frame.
struct FrameAwaiter {
    RoutineTask* task = nullptr;
    FramePhase phase = FramePhase::Routines;
    WaitKind kind = WaitKind::Frame;
    std::int64_t notBeforeFrame = 0;
    double until = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) noexcept {
        RoutineWait& wait = task->wait;
        wait.phase = phase;
        wait.kind = kind;
        wait.notBeforeFrame = notBeforeFrame;
        wait.until = until;
        wait.resume = self;
    }
    void await_resume() const noexcept {}
};

// A suspension until a condition holds; `over` is set when it holds at once.
struct ConditionAwaiter {
    RoutineTask* task = nullptr;
    std::function<bool()> ready;
    std::int64_t notBeforeFrame = 0;
    bool over = false;

    bool await_ready() const noexcept { return over; }
    void await_suspend(std::coroutine_handle<> self) {
        RoutineWait& wait = task->wait;
        wait.phase = FramePhase::Routines;
        wait.kind = WaitKind::Condition;
        wait.notBeforeFrame = notBeforeFrame;
        wait.ready = std::move(ready);
        wait.resume = self;
    }
    void await_resume() const noexcept {}
};

inline FrameAwaiter MakeFrameWait(RoutineTask* task, FramePhase phase) {
    const FrameLoop& loop = LoopOf(task);
    std::int64_t frame = loop.Time().frameCount;
    if (phase == FramePhase::EndOfFrame) {
        // This frame's end, unless the frame is already past it (or between frames).
        bool beforeEnd = loop.InFrame() && loop.CurrentPhase() < FramePhase::EndOfFrame;
        return {task, phase, WaitKind::Frame, beforeEnd ? frame : frame + 1, 0.0};
    }
    return {task, phase, WaitKind::Frame, frame + 1, 0.0};
}
ConditionAwaiter MakeConditionWait(RoutineTask* task, std::function<bool()> ready);
FrameAwaiter MakeGameTimeWait(RoutineTask* task, double seconds);
FrameAwaiter MakeRealTimeWait(RoutineTask* task, double seconds);

struct NestedAwaiter;

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineTask* task = nullptr;     // set when started, shared with nested routines
        // The record of a started top-level routine lives in its own frame, which never moves;
        // the facility's list of routines can then hold them by value.
        detail::RoutineTask own;
        std::coroutine_handle<> continuation;    // the awaiting routine, for a nested one
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        detail::FrameAwaiter await_transform(NextFrame) { return detail::MakeFrameWait(task, FramePhase::Routines); }
        detail::FrameAwaiter await_transform(EndOfFrame) { return detail::MakeFrameWait(task, FramePhase::EndOfFrame); }
        detail::FrameAwaiter await_transform(Seconds s) { return detail::MakeGameTimeWait(task, s.seconds); }
        detail::FrameAwaiter await_transform(RealSeconds s) { return detail::MakeRealTimeWait(task, s.seconds); }
        detail::ConditionAwaiter await_transform(Until u) { return detail::MakeConditionWait(task, std::move(u.predicate)); }
        detail::ConditionAwaiter await_transform(While w) {
            auto p = std::move(w.predicate);
            return detail::MakeConditionWait(task, [p = std::move(p)] { return !p(); });
        }
        // An operation awaited by reference: it must outlive the wait, which holds for a
        // local, a member, or a temporary in the co_await expression itself.
        template <detail::DoneQueryable T>
        detail::ConditionAwaiter await_transform(const T& operation) {
            const T* op = &operation;
            return detail::MakeConditionWait(task, [op] { return static_cast<bool>(op->IsDone()); });
        }
        // An operation awaited through a pointer; a shared pointer keeps it alive meanwhile.
        template <detail::PointerToDoneQueryable P>
        detail::ConditionAwaiter await_transform(const P& pointer) {
            return detail::MakeConditionWait(task,
                                             [pointer] { return !pointer || static_cast<bool>(pointer->IsDone()); });
        }
        detail::NestedAwaiter await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed or moved-from routine.
    bool IsValid() const { return static_cast<bool>(m_handle); }

private:
    friend class Routines;
    friend struct detail::NestedAwaiter;

    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release() { return std::exchange(m_handle, {}); }
    void Reset() {
        if (m_handle) std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle;
};

namespace detail {

struct NestedAwaiter {
    Routine routine;

    bool await_ready() const noexcept { return !routine.m_handle || routine.m_handle.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle outer) {
        auto inner = routine.m_handle;
        inner.promise().task = outer.promise().task;
        inner.promise().continuation = outer;
        return inner;  // start the nested routine in the same step
    }
    void await_resume() {
        if (routine.m_handle && routine.m_handle.promise().exception)
            std::rethrow_exception(routine.m_handle.promise().exception);
    }
};

}  // namespace detail

inline detail::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
    return detail::NestedAwaiter{std::move(nested)};
}

}  // namespace varno::engine
