#pragma once
// The permutation behind every shuffle: each position draws a non-negative 32-bit key
// from the generator, in element order, and positions are stably sorted by key. Equal
// keys keep their order, so a seed and a length always give the same permutation.
#include "engine/math/Random.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varno::detail {

std::vector<std::size_t> ShuffledOrder(std::size_t count, engine::SeededRandom& random);

// The seed of an unseeded shuffle: drawn from the engine's random generator, which the run's
// seed starts (and the clock only when the run has none), so a seeded run shuffles the same
// way every time while two shuffles in a row still differ.
std::int32_t NextShuffleSeed();

template <typename T>
std::vector<T> Reordered(const std::vector<T>& items, engine::SeededRandom& random) {
    std::vector<T> result;
    result.reserve(items.size());
    for (std::size_t index : ShuffledOrder(items.size(), random)) result.push_back(items[index]);
    return result;
}

}  // namespace varno::detail
