#pragma once
// The ordering rule of waiters and installers: ascending Order, compared as signed
// integers (never subtracted, so the extremes cannot overflow); an element that does not
// implement IOrder, or is null, counts as 0. The sort is not stable: elements of equal
// order keep no defined relative order.
//
// Works on lists of raw or smart pointers, or of objects held by value.
#include "core/commands/IOrder.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace varno {

template <typename T>
int OrderOf(const T* element) {
    if (!element) return 0;
    if constexpr (std::is_base_of_v<IOrder, T>) {
        return element->Order();
    } else if constexpr (std::is_polymorphic_v<T>) {
        const auto* ordered = dynamic_cast<const IOrder*>(element);
        return ordered ? ordered->Order() : 0;
    } else {
        return 0;
    }
}

namespace detail {
template <typename E>
concept PointerLike = requires(const E& e) { e.operator->(); };  // smart pointers

template <typename E>
int OrderOfElement(const E& element) {
    if constexpr (std::is_pointer_v<E>) {
        return OrderOf(element);
    } else if constexpr (PointerLike<E>) {
        return OrderOf(element.operator->());
    } else {
        return OrderOf(&element);
    }
}
}  // namespace detail

template <typename E>
void SortByOrder(std::vector<E>& items) {
    // Each order is read once: Order() is virtual and need not be cheap or even stable,
    // and a comparison over changing keys would break the sort.
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(detail::OrderOfElement(items[i]), i);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<E> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys) sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

}  // namespace varno
