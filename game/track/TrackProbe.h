#pragma once
// ITrackProbe: a read-only view of a live sublevel for bots and tools. Slots are the
// placed platforms in track order with their kind and their span along z (world units);
// StickZ is where the stick is now; IsRunActive holds from the start of the run until the
// stick reaches the last point of the track. The level in play is found through
// LevelInPlay; what a player should do with it is the players' business, not the level's.
//
//   const ITrackProbe* probe = levelInPlay.Probe();
//   if (const SlotSpan* slot = probe->SlotAt(probe->StickZ())) ...
#include "game/track/TypePlatform.h"

#include <vector>

namespace zaffle {

class ZaffleLevelInfo;

struct SlotSpan {
    TypePlatform kind = TypePlatform::Empty;
    float zStart = 0.0f;
    float zEnd = 0.0f;
};

class ITrackProbe {
public:
    virtual ~ITrackProbe() = default;

    virtual const std::vector<SlotSpan>& Slots() const = 0;
    // The z of the stick (of its anchor before a stick is spawned).
    virtual float StickZ() const = 0;
    virtual bool IsRunActive() const = 0;
    // The track is built and the finish placed.
    virtual bool IsRoadBuilt() const = 0;

    // The slot under `z`, or nullptr between or beyond the platforms.
    const SlotSpan* SlotAt(float z) const;
};

// The probe of one ZaffleLevelInfo.
class LevelTrackProbe final : public ITrackProbe {
public:
    explicit LevelTrackProbe(const ZaffleLevelInfo& level) : m_level(&level) {}

    const std::vector<SlotSpan>& Slots() const override;
    float StickZ() const override;
    bool IsRunActive() const override;
    bool IsRoadBuilt() const override;

private:
    const ZaffleLevelInfo* m_level;
};

}  // namespace zaffle
