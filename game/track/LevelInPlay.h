#pragma once
// LevelInPlay: which sublevel is in play, as the levels announce it - the last one that
// built its road and has neither been de-initialised nor destroyed since. One is bound in
// the application context (GameInstaller); bots and tools read the level through its probe.
#include "engine/scene/Ref.h"
#include "game/track/TrackProbe.h"

namespace zaffle {

class LevelInPlay {
public:
    // The probe of the level in play, or nullptr.
    const ITrackProbe* Probe() const;

    void Enter(ZaffleLevelInfo& level);
    // Forgets the level when it is the one in play.
    void Leave(const ZaffleLevelInfo& level);

private:
    varno::engine::Ref<ZaffleLevelInfo> m_level;
};

}  // namespace zaffle
