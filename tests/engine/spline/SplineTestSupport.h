#pragma once
// Comparisons of vectors for the spline tests, and a counter of heap allocations that a
// test switches on around code that must not allocate.
#include "engine/math/Math.h"
#include "tests/support/alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace spline_test {

using namespace varno::engine;

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

using varno::test::AllocationCounter;

}  // namespace spline_test
