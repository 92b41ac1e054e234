#pragma once
// TrackProbe: a read-only view of the live sublevel for bots and tools. Slots are the
// placed platforms in track order with their kind and their span along z (world units);
// StickZ is where the stick is now; IsRunActive holds from the start of the run until the
// stick reaches the last point of the track.
//
//   const TrackProbe* probe = TrackProbe::Current();
//   for (const SlotSpan& s : probe->Slots()) if (s.zStart <= z && z < s.zEnd) ...
#include "game/track/TypePlatform.h"

#include <vector>

namespace zaffle {

class ZaffleLevelInfo;

struct SlotSpan {
    TypePlatform kind = TypePlatform::Empty;
    float zStart = 0.0f;
    float zEnd = 0.0f;
};

class TrackProbe {
public:
    explicit TrackProbe(const ZaffleLevelInfo& level) : m_level(&level) {}

    // The probe of the level now in play (the last one that built its road and is still
    // alive), or nullptr.
    static const TrackProbe* Current();

    const std::vector<SlotSpan>& Slots() const;
    // The slot under `z`, or nullptr between or beyond the platforms.
    const SlotSpan* SlotAt(float z) const;
    // The z of the stick (of its anchor before a stick is spawned).
    float StickZ() const;
    bool IsRunActive() const;
    // The track is built and the finish placed.
    bool IsRoadBuilt() const;
    // What a careful player does now: dip while the candy will be over a sweet platform,
    // lift early enough that it has risen before any water or fan.
    bool WantsFinger() const;

private:
    const ZaffleLevelInfo* m_level;
};

}  // namespace zaffle
