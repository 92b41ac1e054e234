#pragma once
// Shuffled copies and slices of arrays. The seeded shuffle is repeatable: the same seed
// and input always give the same order.
#include "core/utils/ShuffleOrder.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace varno {

class ArrayExt final {
public:
    ArrayExt() = delete;

    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array) {
        engine::SeededRandom random(detail::NextShuffleSeed());
        return detail::Reordered(array, random);
    }

    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& array, int seed) {
        engine::SeededRandom random(seed);
        return detail::Reordered(array, random);
    }

    // `length` elements copied from `data` starting at `index`; throws std::out_of_range
    // when the slice does not lie inside `data`.
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, std::size_t index, std::size_t length) {
        if (index > data.size() || length > data.size() - index)
            throw std::out_of_range("SubArray: the slice lies outside the array");
        auto first = data.begin() + static_cast<std::ptrdiff_t>(index);
        return std::vector<T>(first, first + static_cast<std::ptrdiff_t>(length));
    }
};

}  // namespace varno
