#pragma once
// Shuffled copies of lists (level order, level content, finish persons).
#include "core/utils/ShuffleOrder.h"

#include <vector>

namespace varno {

class ListExtension final {
public:
    ListExtension() = delete;

    // A new list with the same elements in random order; the input is left as it is.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        engine::SeededRandom random(detail::NextShuffleSeed());
        return detail::Reordered(list, random);
    }
};

}  // namespace varno
