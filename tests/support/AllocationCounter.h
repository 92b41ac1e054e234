#pragma once
// A counter of heap allocations that a test switches on around code that must not allocate
// (a steady frame, raising an event). A test program that uses it links AllocationCounter.cpp,
// which replaces the program's global allocation functions.
#include <cstddef>

namespace test_support {

// Counts operator new calls while alive.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::size_t Count() const;
};

}  // namespace test_support
