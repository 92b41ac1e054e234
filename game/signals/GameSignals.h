#pragma once
// Signals the game's parts exchange through the signal bus by id. Every part that fires or
// hears one names it from here, so the id (and its C++ type) exists exactly once.

namespace zaffle {

// The bool signal the level fires when the stick reaches the end of the track (true: won).
inline constexpr const char* kLevelTrackFinishedSignal = "level_track_finished";

}  // namespace zaffle
