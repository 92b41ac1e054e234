#pragma once
// Pitch by resampling: the mixer plays samples at the device rate only, so a voice at
// another pitch plays a copy of its clip read `pitch` times as fast (linear interpolation
// between neighbouring frames). 2 halves the length and raises an octave.
#include <cstdint>
#include <span>
#include <vector>

namespace varno::engine::sdl {

// Interleaved 16-bit frames of `channels` channels; an empty input or a pitch that is not
// positive gives an empty copy.
std::vector<std::int16_t> PitchedSamples(std::span<const std::int16_t> frames, int channels, float pitch);

}  // namespace varno::engine::sdl
