#pragma once
// Keeping an unreadable stored record aside before anything can overwrite it. The copy
// lives in the same preference store, under the record's key with a suffix, so it travels
// with the player's data and can be inspected or restored with the store's tools.
#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>

namespace varno {

inline constexpr std::string_view kUnreadableSuffix = ".unreadable";

// Copies `text` to "<key>.unreadable", or to "<key>.unreadable.<n>" (n = 2, 3, ...) when
// that key already holds something else, and returns the key of the copy. A copy that
// already holds exactly this text is reused, so a record that stays unreadable over
// several starts is kept once, not once per start.
std::string KeepUnreadableRecord(engine::PreferenceStore& store, std::string_view key, std::string_view text);

}  // namespace varno
