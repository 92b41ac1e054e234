#pragma once
// Sweep and prune on one axis: the proxies' sweep boxes sorted by their low end along the
// axis where the scene is most spread out (a track runs along one axis, so that one), then
// each box meets only the boxes that start before it ends. The order of the last step is
// the starting point of the next, so sorting a scene where little moves is nearly free.
// Internal to engine/physics.
#include "engine/physics/detail/ColliderProxy.h"

#include <vector>

namespace varno::engine::detail {

class BroadPhase {
public:
    // Calls onPair(i, j) (proxy indices) once for every pair of proxies whose sweep boxes
    // intersect, in an order that depends only on the boxes and the ids.
    template <typename OnPair>
    void ForEachPair(const std::vector<ColliderProxy>& proxies, OnPair&& onPair) {
        Sort(proxies);
        const std::size_t count = m_entries.size();
        for (std::size_t n = 0; n < count; ++n) {
            const Entry& a = m_entries[n];
            for (std::size_t m = n + 1; m < count; ++m) {
                const Entry& b = m_entries[m];
                if (b.box.min[m_axis] > a.box.max[m_axis]) break;
                if (a.box.Intersects(b.box)) onPair(a.index, b.index);
            }
        }
    }

private:
    // Kept apart from the proxies so that the sweep runs over one small contiguous array.
    struct Entry {
        Aabb box;
        std::uint32_t id = 0;
        int index = 0;
    };

    void Sort(const std::vector<ColliderProxy>& proxies);

    std::vector<Entry> m_entries;  // sorted; kept from step to step, when little moves it stays nearly sorted
    std::vector<char> m_placed;
    int m_axis = 0;
};

}  // namespace varno::engine::detail
