#include "apps/zaffle/play/SmartFinger.h"

#include "game/track/TrackProbe.h"

namespace zaffle::play {

bool SmartWantsFinger(const ITrackProbe& track) { return SmartWantsFingerAt(track, track.StickZ()); }

bool SmartWantsFingerAt(const ITrackProbe& track, float z) {
    // Distances ahead of the stick, in track units: the candy sinks within about 0.8 and
    // needs about 1.8 to rise clear.
    constexpr float kDipLead = 0.8f;
    constexpr float kLiftLead = 1.8f;
    auto kindAt = [&track](float at) {
        const SlotSpan* slot = track.SlotAt(at);
        return slot ? slot->kind : TypePlatform::Empty;
    };
    if (kindAt(z) == TypePlatform::Negative || kindAt(z + kLiftLead) == TypePlatform::Negative) return false;
    return kindAt(z + kDipLead) == TypePlatform::Positive;
}

}  // namespace zaffle::play
