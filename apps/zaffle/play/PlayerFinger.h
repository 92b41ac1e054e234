#pragma once
// The player-like bot's finger: what a person who knows the game does, with a person's
// limits. It wants what the careful rule wants for where the stick will be when its hand
// has moved (it estimates the stick's speed from what it sees), but its hand moves only
// after a reaction time of 0.2-0.3 s drawn per decision, a little early or late, and now and
// then it misjudges: a change of mind it is slow to act on, or one it acts on too soon.
// It looks no further ahead than the stick's next few units, which the camera always shows.
// Every draw comes from the bot's own seeded source, so a seed repeats the run.
#include "engine/math/Random.h"

namespace zaffle {
class ITrackProbe;
}

namespace zaffle::play {

class PlayerFinger {
public:
    explicit PlayerFinger(varno::engine::SeededRandom& random) : m_random(random) {}

    // Whether the finger should be down now, given the track and the time (seconds).
    bool Wants(const ITrackProbe& track, double now, bool down);
    // A new run: what was seen of the last one is forgotten.
    void Reset();

private:
    double Draw(double from, double to) { return from + (to - from) * m_random.Value(); }

    varno::engine::SeededRandom& m_random;
    bool m_intent = false;       // what it has decided, not yet done
    double m_actAt = -1.0;       // when its hand acts on the intent (< 0: nothing pending)
    double m_lastTime = -1.0;
    float m_lastZ = 0.0f;
    float m_speed = 0.0f;        // track units per second, smoothed
};

}  // namespace zaffle::play
