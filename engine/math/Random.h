#pragma once
// The engine's global random generator (xorshift128). Its whole state can be read and
// put back, so a scope can make a stretch of random calls repeatable without
// disturbing the sequence outside it.
#include <array>
#include <cstdint>

namespace varno::engine {

struct RandomState {
    std::array<std::uint32_t, 4> s{};
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class Random {
public:
    static void InitState(std::int32_t seed);
    static RandomState GetState();
    static void SetState(const RandomState& state);

    static std::uint32_t NextUInt();
    // In [0, 1], both ends included.
    static float Value();
    // Integers: min inclusive, max exclusive (min when the range is empty).
    static int Range(int minInclusive, int maxExclusive);
    // Floats: both ends included.
    static float Range(float min, float max);
};

// A seeded generator of its own, for code that must not touch the global sequence.
class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);
    std::uint32_t NextUInt();
    // A non-negative 32-bit integer.
    std::int32_t Next();
    float Value();
    int Range(int minInclusive, int maxExclusive);

    RandomState& State() { return m_state; }

private:
    RandomState m_state;
};

}  // namespace varno::engine
