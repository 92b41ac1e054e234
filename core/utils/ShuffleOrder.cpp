#include "core/utils/ShuffleOrder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>

namespace varno::detail {

std::vector<std::size_t> ShuffledOrder(std::size_t count, engine::SeededRandom& random) {
    std::vector<std::int32_t> keys(count);
    for (auto& key : keys) key = random.Next();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

std::int32_t ClockSeed() {
    static std::atomic<std::uint32_t> calls{0};
    auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mixed = ticks ^ (static_cast<std::uint64_t>(++calls) * 0x9E3779B97F4A7C15ull);
    return static_cast<std::int32_t>((mixed ^ (mixed >> 32)) & 0x7FFFFFFFu);
}

}  // namespace varno::detail
