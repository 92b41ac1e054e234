/*
 * Keeps colour keys in time order and blends between the two that surround a time. The constructor
 * guarantees at least one key and the sorting, and Evaluate relies on both when it reads the first
 * and last key and scans forward.
 */
#include "techart/textures/Gradient.h"

#include <algorithm>
#include <stdexcept>

namespace varno::techart {
namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Gradient::Gradient(std::vector<Key> sorted) : keys(std::move(sorted)) {
    if (keys.empty()) keys = {{0.0f, engine::Color{}}};
    // Stable, so keys with equal times keep their given order and form a hard step: the earlier
    // one colours that exact time, the later one starts the next blend.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Gradient Gradient::Between(const engine::Color& from, const engine::Color& to) { return Gradient({{0.0f, from}, {1.0f, to}}); }

engine::Color Gradient::Evaluate(float t) const {
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key &a = keys[i - 1], &b = keys[i];
        // Stops at the first key not before t. Between keys at 0.2 and 0.6, t = 0.3 blends by 0.1
        // / 0.4 = 0.25.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        return span > 0.0f ? Mix(a.color, b.color, (t - a.time) / span) : b.color;
    }
    return keys.back().color;
}

Gradient Gradient::FromJson(const engine::Json& json) {
    if (!json.is_array() || json.empty()) throw std::invalid_argument("a gradient is a list of [time, r, g, b, a] keys");
    std::vector<Key> keys;
    for (const auto& key : json) {
        // Alpha may be left out and is then 1; values past the fifth are ignored.
        if (!key.is_array() || key.size() < 4) throw std::invalid_argument("a gradient key is [time, r, g, b, a]");
        keys.push_back({key[0].get<float>(),
                        {key[1].get<float>(), key[2].get<float>(), key[3].get<float>(), key.size() > 4 ? key[4].get<float>() : 1.0f}});
    }
    return Gradient(std::move(keys));
}

}  // namespace varno::techart
