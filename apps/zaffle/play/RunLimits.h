#pragma once
// When a run stops on its own: after --frames frames, or after --seconds of game time - the
// scaled time the game itself sees, which a window's real clock and a stalled frame (capped
// by the clock) make differ from the wall clock.
#include "engine/runtime/FrameLoop.h"

#include <cstdint>
#include <optional>

namespace zaffle::play {

struct RunLimits {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;

    bool Any() const { return frames || seconds; }
    bool Reached(const varno::engine::FrameTime& time) const {
        return (frames && time.frameCount >= *frames) || (seconds && time.time >= *seconds - 1e-9);
    }
};

}  // namespace zaffle::play
