/*
 * Checks that the shared random generator can be replayed from a seed or a saved state, and that
 * its ranges hold.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

using namespace varno::engine;

TEST(Random, SameSeedSameSequenceAndStateRoundTrips) {
    Random::InitState(42);
    int a = Random::Range(0, 1000);
    RandomState saved = Random::GetState();
    int b = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    // Going back to the state saved before b was drawn must produce b again.
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = Random::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
