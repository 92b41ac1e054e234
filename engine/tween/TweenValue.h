#pragma once
// What a tween needs to know about the kind of value it moves: how to blend two values
// (without clamping: overshooting eases go past the end), how to apply an offset (relative
// tweens, Incremental loops) and what the change between two values is.
#include "engine/math/Math.h"

#include <cmath>

namespace varno::engine {

template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Blend(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float value, float offset) { return value + offset; }
    static float Change(float from, float to) { return to - from; }
    static float Repeat(float change, int times) { return change * static_cast<float>(times); }
};

template <glm::length_t L>
struct TweenValue<glm::vec<L, float, glm::defaultp>> {
    using V = glm::vec<L, float, glm::defaultp>;
    static V Blend(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static V Add(const V& value, const V& offset) { return value + offset; }
    static V Change(const V& from, const V& to) { return to - from; }
    static V Repeat(const V& change, int times) { return change * static_cast<float>(times); }
};

template <>
struct TweenValue<Color> {
    static Color Blend(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Add(const Color& v, const Color& o) { return {v.r + o.r, v.g + o.g, v.b + o.b, v.a + o.a}; }
    static Color Change(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color Repeat(const Color& c, int times) {
        float n = static_cast<float>(times);
        return {c.r * n, c.g * n, c.b * n, c.a * n};
    }
};

// Rotations travel the shortest way; an offset is a further rotation applied after the
// value (in the space the value is expressed in).
template <>
struct TweenValue<Quaternion> {
    static Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
    static Quaternion Add(const Quaternion& value, const Quaternion& offset) { return glm::normalize(offset * value); }
    static Quaternion Change(const Quaternion& from, const Quaternion& to) { return glm::normalize(to * glm::inverse(from)); }
    static Quaternion Repeat(const Quaternion& change, int times) {
        float angle = glm::angle(change);
        if (angle < 1e-6f) return IdentityRotation();
        return glm::angleAxis(angle * static_cast<float>(times), glm::axis(change));
    }
};

}  // namespace varno::engine
