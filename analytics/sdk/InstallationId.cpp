/*
 * Makes ids from the run's random state and keeps them in the preferences, so a later run reads
 * back the id made first. The state is only read: two calls with no game draw between them give
 * the same digits.
 */
#include "analytics/sdk/InstallationId.h"

#include "engine/math/Random.h"
#include "engine/prefs/Preferences.h"

namespace varno {
namespace {

// A generator seeded from the global one's state, so drawing from it leaves that state as it was.
engine::SeededRandom Derived(std::string_view salt) {
    const engine::RandomState state = engine::Random::GetState();
    std::uint32_t seed = state.s[0] ^ (state.s[1] << 7) ^ (state.s[2] >> 3) ^ (state.s[3] << 13);
    // The salt sets the sequences apart; without it digits and UUIDs would start from the same
    // seed.
    for (char c : salt) seed = seed * 31u + static_cast<unsigned char>(c);
    return engine::SeededRandom(static_cast<std::int32_t>(seed));
}

}  // namespace

std::string InstallationId(std::string_view key, std::string (*make)()) {
    std::string id = engine::PlayerPrefs::GetString(key);
    // An empty stored text counts as no id, so `make` must not return one.
    if (id.empty()) {
        id = make();
        engine::PlayerPrefs::SetString(key, id);
    }
    return id;
}

std::string RandomDigits(int count) {
    engine::SeededRandom random = Derived("digits");
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + (i == 0 ? random.Range(1, 10) : random.Range(0, 10)));
    return digits;
}

std::string RandomUuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    engine::SeededRandom random = Derived("uuid");
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kHex[random.Range(0, 16)];
    }
    return id;
}

}  // namespace varno
