/*
 * Checks the shuffles and the slice helper on plain vectors. Seeded shuffles are compared with an
 * order worked out from the generator itself. Unseeded ones are checked for keeping the elements,
 * and for repeating when the engine's random state is reset.
 */
#include "core/utils/ArrayExt.h"
#include "core/utils/ListExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

using namespace varno;

namespace {

// Takes a copy, so sorting to compare contents leaves the shuffled vector as it was.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

}  // namespace

TEST(Shuffle, EmptyStaysEmpty) {
    EXPECT_TRUE(ArrayExt::Shuffle(std::vector<int>{}).empty());
    EXPECT_TRUE(ArrayExt::Shuffle(std::vector<int>{}, 7).empty());
    EXPECT_TRUE(ListExtension::Shuffle(std::vector<std::string>{}).empty());
}

TEST(Shuffle, SameSeedGivesSameOrderAndLeavesInputAlone) {
    const std::vector<int> input{1, 2, 3};
    auto first = ArrayExt::Shuffle(input, 7);
    auto second = ArrayExt::Shuffle(input, 7);
    EXPECT_EQ(first, second);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Sorted(first), input);
}

TEST(Shuffle, SeededOrderIsTheStableSortOfTheDrawnKeys) {
    // Re-derive the permutation from the generator directly: keys drawn in element
    // order, elements ordered by key with ties kept in input order.
    const auto input = Iota(50);
    varno::engine::SeededRandom random(123);
    std::vector<std::pair<std::int32_t, int>> keyed;
    // One draw per element in input order; drawing in any other order would pair the keys with
    // different elements.
    for (int v : input) keyed.emplace_back(random.Next(), v);
    // Compares the key alone, so equal keys count as ties and the stable sort keeps their input
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> expected;
    for (const auto& [key, v] : keyed) {
        EXPECT_GE(key, 0);
        expected.push_back(v);
    }
    EXPECT_EQ(ArrayExt::Shuffle(input, 123), expected);
    // Guards against a shuffle that changes nothing, which would make the comparison above say
    // little.
    EXPECT_NE(expected, input);
}

TEST(Shuffle, DifferentSeedsAndUnseededShufflesPermute) {
    const auto input = Iota(40);
    EXPECT_NE(ArrayExt::Shuffle(input, 1), ArrayExt::Shuffle(input, 2));

    auto a = ListExtension::Shuffle(input);
    auto b = ArrayExt::Shuffle(input);
    EXPECT_EQ(Sorted(a), input);
    EXPECT_EQ(Sorted(b), input);
    // Two unseeded shuffles made back to back still differ (1 in 40! to fail).
    EXPECT_NE(a, b);
}

TEST(Shuffle, UnseededShufflesFollowTheEnginesSeed) {
    const auto input = Iota(40);
    auto run = [&] {
        // Resets the state on every run. Braced lists evaluate left to right, so the list shuffle
        // draws first and the array shuffle continues the same sequence, which makes both runs
        // comparable.
        engine::Random::InitState(7);
        return std::vector<std::vector<int>>{ListExtension::Shuffle(input), ArrayExt::Shuffle(input)};
    };
    EXPECT_EQ(run(), run());
}

TEST(SubArray, CopiesTheSliceAndRejectsOutOfRange) {
    const std::vector<int> data{10, 11, 12, 13, 14};
    EXPECT_EQ(ArrayExt::SubArray(data, 1, 3), (std::vector<int>{11, 12, 13}));
    // A start equal to the size is valid when the length is 0. Below, 3 + 3 = 6 passes the end of
    // 5 elements, and a start of 6 is refused even for length 0.
    EXPECT_EQ(ArrayExt::SubArray(data, 5, 0), std::vector<int>{});
    EXPECT_EQ(ArrayExt::SubArray(data, 0, 5), data);
    EXPECT_THROW(ArrayExt::SubArray(data, 3, 3), std::out_of_range);
    EXPECT_THROW(ArrayExt::SubArray(data, 6, 0), std::out_of_range);
    // The largest size_t: 1 plus it wraps to 0, so a bounds check that simply added start and
    // length would let it through.
    EXPECT_THROW(ArrayExt::SubArray(data, 1, static_cast<std::size_t>(-1)), std::out_of_range);
}
