/*
 * Tracks the level in play through a Ref and hides it once it is being destroyed.
 */
#include "game/track/LevelInPlay.h"

#include "game/track/ZaffleLevelInfo.h"

namespace zaffle {

const ITrackProbe* LevelInPlay::Probe() const {
    const ZaffleLevelInfo* level = m_level.Get();
    return level && !level->IsDestroying() ? &level->Probe() : nullptr;
}

void LevelInPlay::Enter(ZaffleLevelInfo& level) { m_level = &level; }

void LevelInPlay::Leave(const ZaffleLevelInfo& level) {
    // A level that leaves after its successor has entered must not clear the successor.
    if (m_level.Get() == &level) m_level.Reset();
}

}  // namespace zaffle
