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

// A seed from the clock for unseeded shuffles; two calls in the same clock tick still
// get different seeds.
std::int32_t ClockSeed();

template <typename T>
std::vector<T> Reordered(const std::vector<T>& items, engine::SeededRandom& random) {
    std::vector<T> result;
    result.reserve(items.size());
    for (std::size_t index : ShuffledOrder(items.size(), random)) result.push_back(items[index]);
    return result;
}

}  // namespace varno::detail
