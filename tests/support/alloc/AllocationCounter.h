#pragma once
// AllocationCounter: how many heap allocations the current thread makes while the counter
// lives, and where the first of them were made. A test links varno_test_alloc, which
// replaces the program's global allocation functions (every form of operator new), and
// wraps the code that must not allocate:
//
//     varno::test::AllocationCounter counter;
//     engine.RunFrames(60);
//     EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
//
// Only the counter's own thread is counted: worker threads (web requests, logging) keep
// their own pace and are not part of a frame. Counters do not nest on one thread.
#include <cstddef>
#include <string>

namespace varno::test {

class AllocationCounter {
public:
    // How many allocations keep their call stack.
    static constexpr std::size_t kKeptStacks = 8;

    // Throws std::logic_error when another counter is alive on this thread.
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations so far.
    std::size_t Count() const;
    // The call stacks of the first kKeptStacks allocations, innermost call first, with
    // function names and source lines where the program has debug information. Counting
    // pauses while it runs (naming functions allocates).
    std::string Stacks() const;
};

}  // namespace varno::test
