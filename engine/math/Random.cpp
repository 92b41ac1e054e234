/*
 * Produces random numbers from four 32-bit words of state. Seed fills the words, Next advances
 * them by one step, and Unit and IntRange shape one draw into a float or an integer. Random runs
 * these helpers on a single process-wide state, SeededRandom on its own member, so equal seeds and
 * equal call orders give equal sequences in both.
 */
#include "engine/math/Random.h"

#include <chrono>

namespace varno::engine {
namespace {

RandomState Seed(std::int32_t seed) {
    // Spread the seed over the four words (a Mersenne-style linear recurrence), so
    // nearby seeds give unrelated sequences and no state is all zero.
    RandomState st;
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    for (auto& w : st.s) {
        // The + 1 moves seed 0 off zero: its first word becomes 1.
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
        w = x;
    }
    // Next only shifts and xors, so an all-zero state would return 0 for ever.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    return st;
}

std::uint32_t Next(RandomState& st) {
    std::uint32_t t = st.s[0] ^ (st.s[0] << 11);
    st.s[0] = st.s[1];
    st.s[1] = st.s[2];
    st.s[2] = st.s[3];
    st.s[3] = st.s[3] ^ (st.s[3] >> 19) ^ t ^ (t >> 8);
    return st.s[3];
}

// 23 bits fit a float exactly, so 0 and 0x7FFFFF give exactly 0 and 1.
float Unit(RandomState& st) { return static_cast<float>(Next(st) & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int IntRange(RandomState& st, int lo, int hi) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (hi <= lo) return lo;
    // The subtraction is done in 64 bits because a range from -2000000000 to 2000000000 overflows
    // int. For lo = -2, hi = 3 the span is 5, and a draw of 12 gives -2 + 2 = 0.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Next(st) % span));
}

RandomState& Global() {
    // Seeded from the clock on first use, so runs differ until InitState or SetState is called.
    static RandomState state = Seed(static_cast<std::int32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    return state;
}

}  // namespace

void Random::InitState(std::int32_t seed) { Global() = Seed(seed); }
RandomState Random::GetState() { return Global(); }
void Random::SetState(const RandomState& state) { Global() = state; }
std::uint32_t Random::NextUInt() { return Next(Global()); }
float Random::Value() { return Unit(Global()); }
int Random::Range(int minInclusive, int maxExclusive) { return IntRange(Global(), minInclusive, maxExclusive); }
float Random::Range(float min, float max) { return min + (max - min) * Unit(Global()); }

SeededRandom::SeededRandom(std::int32_t seed) : m_state(Seed(seed)) {}
// The qualifier is needed: inside the class, the member Next hides the free function.
std::uint32_t SeededRandom::NextUInt() { return engine::Next(m_state); }
std::int32_t SeededRandom::Next() { return static_cast<std::int32_t>(engine::Next(m_state) & 0x7FFFFFFFu); }
float SeededRandom::Value() { return Unit(m_state); }
int SeededRandom::Range(int minInclusive, int maxExclusive) { return IntRange(m_state, minInclusive, maxExclusive); }

}  // namespace varno::engine
