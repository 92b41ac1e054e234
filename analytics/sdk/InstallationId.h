#pragma once
// Ids an SDK makes once per installation and keeps in the preference store. The digits come
// from the run's seeded random state without advancing it, so the game's own random sequence
// is the same with or without them.
#include <string>
#include <string_view>

namespace varno {

// The id kept under `key`, or a new one made by `make` (and kept) when there is none.
std::string InstallationId(std::string_view key, std::string (*make)());
// `count` random decimal digits (the first not 0).
std::string RandomDigits(int count);
// 32 random hexadecimal digits in the 8-4-4-4-12 form.
std::string RandomUuid();

}  // namespace varno
