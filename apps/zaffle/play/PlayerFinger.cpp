#include "apps/zaffle/play/PlayerFinger.h"

#include "apps/zaffle/play/SmartFinger.h"
#include "game/track/TrackProbe.h"

#include <algorithm>

namespace zaffle::play {

namespace {
constexpr double kReactionMin = 0.2;  // seconds from seeing to the hand moving
constexpr double kReactionMax = 0.3;
constexpr double kTiming = 0.05;      // early or late by up to this, each time
constexpr double kMisjudge = 0.08;    // how often a decision comes out wrong
constexpr double kSlowBy = 0.25;      // a misjudged decision: acted on this much later...
constexpr double kHastyBy = 0.15;     // ...or this much sooner
}  // namespace

void PlayerFinger::Reset() {
    m_intent = false;
    m_actAt = -1.0;
    m_lastTime = -1.0;
    m_speed = 0.0f;
}

bool PlayerFinger::Wants(const ITrackProbe& track, double now, bool down) {
    const float z = track.StickZ();
    if (m_lastTime >= 0.0 && now > m_lastTime) {
        const float seen = static_cast<float>((z - m_lastZ) / (now - m_lastTime));
        m_speed = m_speed == 0.0f ? seen : m_speed + 0.2f * (seen - m_speed);
    }
    m_lastTime = now;
    m_lastZ = z;

    // It has learned to think ahead by about its own reaction time.
    const float lead = std::max(0.0f, m_speed) * static_cast<float>((kReactionMin + kReactionMax) / 2);
    const bool want = SmartWantsFingerAt(track, z + lead);
    if (want != m_intent) {
        m_intent = want;
        double delay = Draw(kReactionMin, kReactionMax) + Draw(-kTiming, kTiming);
        if (m_random.Value() < kMisjudge) delay += m_random.Value() < 0.5 ? kSlowBy : -kHastyBy;
        // The lead covers the nominal delay: what is left is the hand's error.
        m_actAt = now + std::max(0.0, delay);
    }
    if (m_actAt >= 0.0 && now >= m_actAt) {
        m_actAt = -1.0;
        return m_intent;
    }
    return down;
}

}  // namespace zaffle::play
