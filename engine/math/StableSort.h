#pragma once
// Sorts in place, keeping equal elements in their order, without the buffer
// std::stable_sort takes: for the short lists sorted every frame (cameras, canvases, render
// passes), where an allocation costs more than an insertion sort's comparisons.
#include <utility>

namespace varno::engine {

template <typename It, typename Less>
void StableSortInPlace(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

}  // namespace varno::engine
