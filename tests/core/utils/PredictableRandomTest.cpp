/*
 * Checks that a seeded scope gives repeatable draws and puts the shared random state back when it
 * ends. The generator is global, so each test first sets its own seed and then compares either
 * drawn values or whole states.
 */
#include "core/utils/PredictableRandom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varno;
using varno::engine::Random;

namespace {

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(0, 1'000'000));
    return values;
}

}  // namespace

TEST(PredictableRandom, ScopeIsRepeatableAndInvisibleOutside) {
    Random::InitState(99);
    auto undisturbed = Draw(6);

    // The same seed again, now with a scope between draws three and four. The 3 + 3 outer draws
    // must equal the 6 undisturbed ones, so the 4 inner draws leave no trace.
    Random::InitState(99);
    auto before = Draw(3);
    std::vector<int> inside;
    {
        PredictableRandom scope(5);
        inside = Draw(4);
    }
    auto after = Draw(3);

    std::vector<int> outside = before;
    outside.insert(outside.end(), after.begin(), after.end());
    EXPECT_EQ(outside, undisturbed);

    PredictableRandom again(5);
    EXPECT_EQ(Draw(4), inside);
}

TEST(PredictableRandom, DisposeRestoresOnceAndTheDestructorDoesNotRestoreAgain) {
    Random::InitState(3);
    const auto start = Random::GetState();
    {
        PredictableRandom scope(11);
        EXPECT_NE(Random::GetState(), start);
        scope.Dispose();
        EXPECT_TRUE(scope.IsDisposed());
        EXPECT_EQ(Random::GetState(), start);

        // Draws after disposing belong to the outer sequence and must survive both a
        // second Dispose and the destructor.
        Draw(2);
        const auto advanced = Random::GetState();
        scope.Dispose();
        EXPECT_EQ(Random::GetState(), advanced);
    }
    // The two draws made after Dispose still count; a second restore by the destructor would have
    // brought the state back to start.
    EXPECT_NE(Random::GetState(), start);
}

TEST(PredictableRandom, NestedScopesUnwindInOrder) {
    Random::InitState(8);
    const auto start = Random::GetState();
    {
        PredictableRandom outer(1);
        // Taken after the outer scope has seeded, so the inner scope must return to this state and
        // not to the one from seed 8.
        const auto outerStart = Random::GetState();
        {
            PredictableRandom inner(2);
            Draw(5);
        }
        EXPECT_EQ(Random::GetState(), outerStart);
    }
    EXPECT_EQ(Random::GetState(), start);
}
