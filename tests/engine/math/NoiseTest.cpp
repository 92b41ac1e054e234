/*
 * Checks the range, lattice value, smoothness and period of PerlinNoise by sampling it.
 */
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varno::engine;

TEST(PerlinNoise, StaysInsideZeroToOneAndIsHalfOnTheLattice) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        // Uneven steps keep the samples from falling only on whole numbers, where the noise is
        // flat at one half.
        const float x = i * 0.137f - 200.0f, y = i * 0.071f + 3.3f;
        const float n = PerlinNoise(x, y);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.35f) << "the noise uses its range";
    EXPECT_GT(highest, 0.65f);
    EXPECT_FLOAT_EQ(PerlinNoise(3.0f, -7.0f), 0.5f);
}

TEST(PerlinNoise, IsSmoothAndRepeatsEvery256Units) {
    for (float x = 0.0f; x < 5.0f; x += 0.25f) {
        EXPECT_LT(std::fabs(PerlinNoise(x, 1.3f) - PerlinNoise(x + 0.001f, 1.3f)), 0.01f);
        // Compares points 256 apart, such as 0.5 and 256.5, with a tolerance for float rounding.
        EXPECT_NEAR(PerlinNoise(x + 0.5f, 2.7f), PerlinNoise(x + 256.5f, 2.7f), 1e-3f);
    }
}
