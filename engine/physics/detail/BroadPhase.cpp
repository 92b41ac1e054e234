#include "engine/physics/detail/BroadPhase.h"

#include <algorithm>

namespace varno::engine::detail {

void BroadPhase::Sort(const std::vector<ColliderProxy>& proxies) {
    // Refresh last step's entries in their old order (proxies come in ascending id order,
    // so each is found by binary search), drop those gone, append the new ones.
    m_placed.assign(proxies.size(), 0);
    std::size_t kept = 0;
    for (const Entry& old : m_entries) {
        auto it = std::lower_bound(proxies.begin(), proxies.end(), old.id,
                                   [](const ColliderProxy& p, std::uint32_t id) { return p.id < id; });
        if (it == proxies.end() || it->id != old.id) continue;
        auto index = static_cast<std::size_t>(it - proxies.begin());
        m_entries[kept++] = Entry{it->sweep, it->id, static_cast<int>(index)};
        m_placed[index] = 1;
    }
    m_entries.resize(kept);
    for (std::size_t i = 0; i < proxies.size(); ++i)
        if (!m_placed[i]) m_entries.push_back(Entry{proxies[i].sweep, proxies[i].id, static_cast<int>(i)});
    if (m_entries.empty()) return;

    // The axis along which the centres vary most separates the most boxes.
    Vector3 sum(0.0f);
    Vector3 sumSquares(0.0f);
    for (const Entry& e : m_entries) {
        Vector3 c = e.box.center();
        sum += c;
        sumSquares += c * c;
    }
    float n = static_cast<float>(m_entries.size());
    Vector3 variance = sumSquares / n - (sum / n) * (sum / n);
    int axis = variance.x >= variance.y && variance.x >= variance.z ? 0 : (variance.y >= variance.z ? 1 : 2);

    // A strict total order (low end, then id): any sorting algorithm gives the same result.
    auto before = [axis](const Entry& a, const Entry& b) {
        float ma = a.box.min[axis];
        float mb = b.box.min[axis];
        return ma != mb ? ma < mb : a.id < b.id;
    };
    bool mostlySorted = axis == m_axis && m_entries.size() - kept <= kept / 4;
    m_axis = axis;
    if (!mostlySorted) {
        std::sort(m_entries.begin(), m_entries.end(), before);
        return;
    }
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        Entry e = m_entries[i];
        std::size_t j = i;
        for (; j > 0 && before(e, m_entries[j - 1]); --j) m_entries[j] = m_entries[j - 1];
        m_entries[j] = e;
    }
}

}  // namespace varno::engine::detail
