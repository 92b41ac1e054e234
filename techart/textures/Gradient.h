#pragma once
// Gradient: a colour that changes over 0..1, given by keys (a time and a colour each) and
// blended linearly between them; before the first key and after the last the end colours
// hold.
#include "engine/json/Json.h"
#include "engine/math/Math.h"

#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

class Gradient {
public:
    struct Key {
        float time = 0.0f;
        engine::Color color;
    };

    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Gradient(std::vector<Key> keys);
    static Gradient Between(const engine::Color& from, const engine::Color& to);

    engine::Color Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return keys; }

    // Content writes [[time, r, g, b, a], ...]; throws on another shape.
    static Gradient FromJson(const engine::Json& json);

private:
    std::vector<Key> keys{{0.0f, engine::Color{}}, {1.0f, engine::Color{}}};
};

}  // namespace varno::techart
