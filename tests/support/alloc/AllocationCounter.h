#pragma once
// AllocationCounter: how many heap allocations the current thread makes while the counter
// lives, and where they were made. A test links varno_test_alloc, which replaces the
// program's global allocation functions (every form of operator new), and wraps the code
// that must not allocate:
//
//     varno::test::AllocationCounter counter;
//     engine.RunFrames(60);
//     EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
//
// Only the counter's own thread is counted: worker threads (web requests, logging) keep
// their own pace and are not part of a frame. Counters do not nest on one thread.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace varno::test {

class AllocationCounter {
public:
    // How many allocations keep their call stack; later ones are only counted.
    static constexpr std::size_t kKeptStacks = 4096;

    // Throws std::logic_error when another counter is alive on this thread.
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations so far.
    std::size_t Count() const;
    // Allocations so far but those made directly in one of `places`: a function name or a
    // source file that the allocation's innermost call outside the standard library
    // mentions (for code whose own fix is under way elsewhere). Allocations beyond
    // kKeptStacks count in full.
    std::size_t CountExcept(std::initializer_list<std::string_view> places) const;
    // The call stacks of the first `limit` allocations (but those CountExcept would leave
    // out), innermost call first, with function names and source lines where the program
    // has debug information.
    std::string Stacks(std::initializer_list<std::string_view> except = {}, std::size_t limit = 8) const;

    // Naming functions allocates: CountExcept and Stacks pause the counting while they run,
    // and take a moment (they ask addr2line).
};

}  // namespace varno::test
