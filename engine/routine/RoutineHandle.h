#pragma once
// Names one started routine. Handles stay valid after the routine ends: asking about a
// finished or stopped routine simply answers "not running".
#include <cstdint>

namespace varno::engine {

struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace varno::engine
