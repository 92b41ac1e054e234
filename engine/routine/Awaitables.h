#pragma once
// What a routine can wait for. These are plain values; a Routine turns each into a wait
// that the Routines facility checks in the right phase of the frame:
//
//   co_await NextFrame{};          resumes in the Routines phase of the next frame
//   co_await EndOfFrame{};         resumes in the EndOfFrame phase of this frame (or of the
//                                  next one when this frame is already past it)
//   co_await Seconds{0.5};         scaled game time; zero or less still waits one frame
//   co_await RealSeconds{0.5};     unscaled time from the clock
//   co_await Until{[&]{ ... }};    checked at once, then once per frame; resumes when true
//   co_await While{[&]{ ... }};    the opposite: resumes when false
//   co_await operation;            anything with `bool IsDone() const`, or a pointer to one
//                                  (an AsyncOperation, a command); polled like Until
//   co_await OtherRoutine();       runs it as a nested routine; the caller resumes when it ends
//
// GCC 12 destroys a temporary wait object of a co_await expression twice. That is
// harmless for the plain values here and for conditions that capture only references or
// `this`, but a condition that captures by value something with ownership (a shared_ptr, a
// string) must be a named local instead:
//
//   Until done{[op] { return op->IsDone(); }};
//   co_await done;
#include <functional>

namespace varno::engine {

struct NextFrame {};
struct EndOfFrame {};

struct Seconds {
    double seconds = 0.0;
};

struct RealSeconds {
    double seconds = 0.0;
};

struct Until {
    std::function<bool()> predicate;
};

struct While {
    std::function<bool()> predicate;
};

}  // namespace varno::engine
