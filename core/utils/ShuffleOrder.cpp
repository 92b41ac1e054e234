/*
 * Turns random keys into an order of indices, and draws seeds for shuffles given none.
 */
#include "core/utils/ShuffleOrder.h"

#include <algorithm>
#include <numeric>

namespace varno::detail {

std::vector<std::size_t> ShuffledOrder(std::size_t count, engine::SeededRandom& random) {
    std::vector<std::int32_t> keys(count);
    for (auto& key : keys) key = random.Next();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts positions by their keys: keys 7, 2, 5 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

// The mask clears the sign bit, so the seed is never negative.
std::int32_t NextShuffleSeed() { return static_cast<std::int32_t>(engine::Random::NextUInt() & 0x7FFFFFFFu); }

}  // namespace varno::detail
