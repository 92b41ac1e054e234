#include "engine/tween/Tween.h"

#include "engine/debug/Log.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace varno::engine {
namespace {

// Frame times add up in floating point: ten steps of 0.1 s must still end a one-second
// tween in the tenth frame.
constexpr double kTimeTolerance = 1e-6;

// Plays passed, rounded down. std::floor is a call into the maths library on this target;
// truncating is the same for the non-negative counts a timeline meets, and it runs every frame.
double WholePlays(double plays) {
    constexpr double kExact = 4503599627370496.0;  // 2^52: every double above is whole
    if (plays >= 0.0 && plays < kExact) return static_cast<double>(static_cast<std::int64_t>(plays));
    return std::floor(plays);
}

}  // namespace

Tween::Tween(double duration) : m_duration(std::max(0.0, duration)) { RefreshFullDuration(); }

Tween::~Tween() = default;

void Tween::SetDelay(double seconds) {
    if (TimelineLocked("SetDelay")) return;
    m_delay = std::max(0.0, seconds);
    RefreshFullDuration();
}

void Tween::SetLoops(int loops, LoopType type) {
    if (TimelineLocked("SetLoops")) return;
    m_loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    m_loopType = type;
    RefreshFullDuration();
}

void Tween::SetEase(Ease ease) {
    m_ease = ease;
    if (m_extras) m_extras->curve = nullptr;
    m_hasCurve = false;
}

void Tween::SetEase(EaseFunction curve) {
    m_hasCurve = static_cast<bool>(curve);
    if (curve || m_extras) Extra().curve = std::move(curve);
}

const std::string& Tween::Id() const {
    static const std::string none;
    return m_extras ? m_extras->id : none;
}

void Tween::SetLink(std::weak_ptr<const void> lifetime) {
    m_link = std::move(lifetime);
    m_linked = true;
}

bool Tween::TimelineLocked(const char* what) const {
    if (!m_started && !m_parent) return false;
    Log::Warning("Tween: {} ignored, the tween has {}", what, m_parent ? "joined a sequence" : "already started");
    return true;
}

double Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return m_duration;
    if (m_duration <= 0.0) return 0.0;
    if (m_loops == kInfiniteLoops) return std::numeric_limits<double>::infinity();
    return m_duration * m_loops;
}

double Tween::Elapsed(bool includeLoops) const {
    double playback = std::max(0.0, m_time - m_delay);
    if (includeLoops) return playback;
    return m_head.position;
}

bool Tween::Matches(const void* targetOrObject) const {
    if (!targetOrObject) return false;
    return m_target == targetOrObject || static_cast<const void*>(m_targetObject) == targetOrObject;
}

void Tween::SetTargetLink(std::weak_ptr<const void> lifetime) {
    m_targetLink = std::move(lifetime);
    m_targetLinked = true;
}


int Tween::EffectiveLoops() const {
    // A zero-length tween has nothing to repeat: it plays once, at once.
    return m_duration <= 0.0 ? 1 : m_loops;
}

Tween::Playhead Tween::HeadAt(double playback, int& completed) const {
    const int loops = EffectiveLoops();
    if (m_duration <= 0.0) {
        completed = playback + kTimeTolerance >= 0.0 ? 1 : 0;
        return {0, 0.0};
    }
    auto k = static_cast<std::int64_t>(WholePlays((playback + kTimeTolerance) / m_duration));
    if (loops != kInfiniteLoops && k >= loops) {
        completed = loops;
        return {loops - 1, m_duration};
    }
    k = std::max<std::int64_t>(k, 0);
    completed = static_cast<int>(std::min<std::int64_t>(k, std::numeric_limits<int>::max()));
    double position = std::clamp(playback - static_cast<double>(k) * m_duration, 0.0, m_duration);
    if (position < kTimeTolerance) position = 0.0;  // a play that has just begun shows its start exactly
    return {completed, position};
}

float Tween::EvaluateCurve(float progress) const { return m_extras->curve(progress); }

bool Tween::MoveWithinPlay(double time) {
    if (!m_started || m_complete || time < m_time || m_duration <= 0.0) return false;
    const double playback = time - m_delay;
    if (playback + kTimeTolerance < 0.0) return false;
    // The same arithmetic as HeadAt, so that a frame shows the same value by either way.
    const double k = WholePlays((playback + kTimeTolerance) / m_duration);
    if (k != static_cast<double>(m_completedLoops)) return false;
    double position = std::clamp(playback - k * m_duration, 0.0, m_duration);
    if (position < kTimeTolerance) position = 0.0;
    m_time = time;
    const Playhead from = m_head;
    m_head.position = position;
    Render(from, m_head);
    if (!m_killed) Fire(&Extras::onUpdate, "OnUpdate");
    return true;
}

void Tween::GoTo(double time) {
    if (m_killed) return;
    time = std::clamp(time, 0.0, m_fullDuration);
    if (MoveWithinPlay(time)) return;
    const bool forward = time >= m_time;
    m_time = time;
    const double playback = time - m_delay;

    if (playback + kTimeTolerance < 0.0) {
        // Back inside the delay (a sequence rewinding): show the start again.
        if (m_started && !forward) {
            Playhead from = m_head;
            m_head = {};
            m_completedLoops = 0;
            m_complete = false;
            Render(from, m_head);
        }
        return;
    }
    if (!m_started) {
        if (!forward) return;
        m_started = true;
        OnStartup();
        Fire(&Extras::onStart, "OnStart");
        if (m_killed) return;
    }

    int completed = 0;
    Playhead to = HeadAt(playback, completed);
    Playhead from = m_head;
    const int completedBefore = m_completedLoops;
    const bool wasComplete = m_complete;
    const int loops = EffectiveLoops();
    m_head = to;
    m_completedLoops = completed;
    m_complete = loops != kInfiniteLoops && completed >= loops;

    Render(from, to);
    if (m_killed) return;
    Fire(&Extras::onUpdate, "OnUpdate");
    if (!forward) return;
    for (int i = completedBefore; i < completed && !m_killed; ++i) Fire(&Extras::onStepComplete, "OnStepComplete");
    if (m_complete && !wasComplete && !m_killed) Fire(&Extras::onComplete, "OnComplete");
}

bool Tween::Complete() {
    if (m_killed) return false;
    if (EffectiveLoops() == kInfiniteLoops) return false;
    GoTo(FullDuration());
    return true;
}

void Tween::Kill() {
    if (m_killed) return;
    m_killed = true;
    OnKilled(false);
    Fire(&Extras::onKill, "OnKill");
    ReleaseCallbacks();
}

void Tween::KillSilently() {
    if (m_killed) return;
    m_killed = true;
    OnKilled(true);
    ReleaseCallbacks();
}

void Tween::ReleaseCallbacks() {
    // Callbacks often hold on to their owner's resources; a dead tween keeps none of them.
    if (m_extras) {
        Extras& e = *m_extras;
        e.onStart = e.onUpdate = e.onStepComplete = e.onComplete = e.onKill = nullptr;
    }
    ++m_callbacksChanged;
}

void Tween::Fire(Callback& slot, const char* what) {
    if (!slot) return;
    // The callback runs from a local, since it may replace or release itself; it goes back
    // unless that happened. Moving, not copying: an update callback runs every frame.
    Callback call = std::move(slot);
    slot = nullptr;
    const std::uint64_t before = m_callbacksChanged;
    SafeInvokeAs(call, "tween {}", what);
    if (m_callbacksChanged == before) slot = std::move(call);
}

}  // namespace varno::engine
