/*
 * Resamples interleaved frames by stepping through the input `pitch` frames at a time and blending
 * the two frames around each position.
 */
#include "engine/audio/sdl/PitchedSamples.h"

#include <cmath>

namespace varno::engine::sdl {

std::vector<std::int16_t> PitchedSamples(std::span<const std::int16_t> frames, int channels, float pitch) {
    std::vector<std::int16_t> out;
    // Written as a negation so that a NaN pitch is refused as well.
    if (channels < 1 || !(pitch > 0.0f)) return out;
    const std::size_t inFrames = frames.size() / static_cast<std::size_t>(channels);
    if (inFrames == 0) return out;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / pitch));
    out.resize(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        const auto i = static_cast<std::size_t>(at);
        // The last input frame has no successor and is blended with itself. Four frames at pitch
        // 0.5 give eight, the last read at 3.5, where i and j are both 3.
        const std::size_t j = i + 1 < inFrames ? i + 1 : i;
        const double t = at - static_cast<double>(i);
        for (int c = 0; c < channels; ++c) {
            const double a = frames[i * channels + c];
            const double b = frames[j * channels + c];
            out[f * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace varno::engine::sdl
