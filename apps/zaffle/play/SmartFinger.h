#pragma once
// The smart bot's rule, what a careful player does with the finger as the stick moves
// along the track: dip while the candy will be over a sweet platform, lift early enough
// that it has risen before any water or fan.
namespace zaffle {
class ITrackProbe;
}

namespace zaffle::play {

bool SmartWantsFinger(const ITrackProbe& track);
// The same rule for the stick at `z` (where a player expects it to be a moment from now).
bool SmartWantsFingerAt(const ITrackProbe& track, float z);

}  // namespace zaffle::play
