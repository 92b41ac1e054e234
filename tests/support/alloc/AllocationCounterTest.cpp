/*
 * Checks AllocationCounter against small pieces of code whose number of allocations is known. The
 * helpers stay out of line so that their names appear in the recorded stacks, which the tests
 * search and filter by. Each test lets its counter go out of scope, because a second live one on
 * the same thread would throw.
 */
#include "tests/support/alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using varno::test::AllocationCounter;

// Kept out of line so the stack names it.
[[gnu::noinline]] std::unique_ptr<std::vector<int>> MakeList() { return std::make_unique<std::vector<int>>(100, 1); }

TEST(AllocationCounterTest, CountsEveryFormOfNewOnItsThreadAndNamesWhereItHappened) {
    AllocationCounter counter;
    auto list = MakeList();                                        // the vector and its buffer
    // Alignment 64 is above what plain new guarantees on usual platforms, so this takes the
    // align_val_t form. The total is 2 for the list, 1 here and 1 for the nothrow int: 4.
    auto aligned = std::make_unique<std::aligned_storage_t<64, 64>>();  // aligned new
    delete new (std::nothrow) int(3);                              // nothrow new
    EXPECT_EQ(counter.Count(), 4u);
    EXPECT_NE(counter.Stacks().find("MakeList"), std::string::npos) << counter.Stacks();
    EXPECT_EQ(counter.Count(), 4u) << "describing the stacks is not counted";
}

TEST(AllocationCounterTest, CountsNothingOnOtherThreadsOrAfterItEnds) {
    std::size_t count = 1;
    {
        AllocationCounter counter;
        std::thread worker([] { std::vector<int> elsewhere(10); });
        // Joining before the read makes sure the worker's vector has been allocated by then, so
        // its absence from the count means something.
        worker.join();
        count = counter.Count();
    }
    // The thread's start record is made on this thread; the worker's vector is its own.
    EXPECT_EQ(count, 1u);
    // Possible only because the first counter's scope has ended; the new one starts from its own
    // empty record.
    AllocationCounter later;
    EXPECT_EQ(later.Count(), 0u);
}

[[gnu::noinline]] std::unique_ptr<int> MakeNumber() { return std::make_unique<int>(7); }

TEST(AllocationCounterTest, LeavesOutTheAllocationsOfNamedFunctions) {
    AllocationCounter counter;
    auto list = MakeList();
    auto number = MakeNumber();
    // Three allocations in all, two from MakeList and one from MakeNumber, so leaving out the
    // first function gives 3 - 2 = 1.
    EXPECT_EQ(counter.CountExcept({"MakeList"}), 1u);
    EXPECT_EQ(counter.CountExcept({"MakeList", "MakeNumber"}), 0u);
    const std::string shown = counter.Stacks({"MakeList"});
    EXPECT_NE(shown.find("MakeNumber"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("MakeList"), std::string::npos) << shown;
}

TEST(AllocationCounterTest, CountersDoNotNest) {
    AllocationCounter outer;
    // The constructor throws before it touches the thread's record, and the destructor of `inner`
    // never runs, so `outer` keeps its record.
    EXPECT_THROW(AllocationCounter inner, std::logic_error);
}

}  // namespace
