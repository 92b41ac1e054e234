#pragma once
// Tween: one animation over time - a value moving from where it is to an end (ValueTween),
// or a timeline of tweens and callbacks (TweenSequence). The Tweens facility owns every
// tween; callers hold a TweenHandle (engine/tween/TweenHandle.h), which reads as inactive
// once the tween is gone, instead of a pointer that would dangle.
//
// Timeline: the delay, then `loops` plays of `duration` seconds each (-1: for ever). Yoyo
// plays every second loop backwards; Incremental shifts every loop by the whole change.
// Callbacks, in the order they fire within one update:
//   OnStart         once, when the first play begins (after the delay)
//   OnUpdate        every update that moves it
//   OnStepComplete  at the end of each play
//   OnComplete      at the end of the last play; a top-level tween is then killed
//   OnKill          when it goes, completed or not - except when its target was destroyed:
//                   then it goes silently, since its callbacks would reach a dead object
// An exception from a callback is logged and the tween goes on.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace varno::engine {

class GameObject;
class TweenSequence;

enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation given in Euler angles travels: the shortest way to the end orientation, or
// through every degree of the Euler change (360 about x is a full turn, not no move at all).
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int kInfiniteLoops = -1;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings ---
    // Delay and loops shape the timeline: once the tween has started or joined a sequence
    // they are kept as they are (a warning says so).
    void SetDelay(double seconds);
    // 0 and 1 both mean one play; -1 (or any negative count) plays for ever.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetEase(Ease ease);
    void SetEase(EaseFunction curve);
    // The end value is read as an offset from the start value (taken when the tween starts).
    void SetRelative(bool relative) { m_relative = relative; }
    // Unscaled frame time: the tween runs on while the game's time scale is 0.
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }
    // What Tweens::Kill(target) finds it by: the target itself or the object it belongs to.
    void SetTarget(const void* target, const GameObject* object = nullptr) {
        m_target = target;
        m_targetObject = object;
    }
    // The tween is killed silently once this expires (the target's LifetimeToken).
    void SetLink(std::weak_ptr<const void> lifetime);
    // The target's own lifetime, kept apart from the owner's link: a tween that writes to an
    // object must stop when that object goes, whoever else it is linked to.
    void SetTargetLink(std::weak_ptr<const void> lifetime);
    void SetId(std::string id) { Extra().id = std::move(id); }
    void OnStart(Callback callback) { SetCallback(&Extras::onStart, std::move(callback)); }
    void OnUpdate(Callback callback) { SetCallback(&Extras::onUpdate, std::move(callback)); }
    void OnStepComplete(Callback callback) { SetCallback(&Extras::onStepComplete, std::move(callback)); }
    void OnComplete(Callback callback) { SetCallback(&Extras::onComplete, std::move(callback)); }
    void OnKill(Callback callback) { SetCallback(&Extras::onKill, std::move(callback)); }

    // --- state ---
    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && !m_paused && !m_complete; }
    bool IsPaused() const { return m_paused; }
    bool IsStarted() const { return m_started; }
    bool IsComplete() const { return m_complete; }
    bool IsNested() const { return m_parent != nullptr; }
    bool IsRelative() const { return m_relative; }
    bool IgnoresTimeScale() const { return m_ignoreTimeScale; }
    double Delay() const { return m_delay; }
    // One play, or the whole timeline after the delay (infinity for endless loops).
    double Duration(bool includeLoops = true) const;
    // Time played after the delay: in the current play, or in all of them.
    double Elapsed(bool includeLoops = true) const;
    int Loops() const { return m_loops; }
    LoopType GetLoopType() const { return m_loopType; }
    int CompletedLoops() const { return m_completedLoops; }
    const void* Target() const { return m_target; }
    const GameObject* TargetObject() const { return m_targetObject; }
    const std::string& Id() const;
    bool Matches(const void* targetOrObject) const;
    // The link (or, for a sequence, a nested tween's link) has expired.
    bool TargetGone() const {
        return (m_linked && m_link.expired()) || (m_targetLinked && m_targetLink.expired()) ||
               (m_nests && NestedTargetGone());
    }

    // --- control; callers use TweenHandle, the facility and sequences use these ---
    // Local time, delay included, clamped to the timeline.
    double Time() const { return m_time; }
    double FullDuration() const { return m_fullDuration; }
    // Moves the playhead to `time` and shows the tween there. Going forward fires the
    // callbacks of what is passed; going back (a sequence rewinding) only shows values.
    void GoTo(double time);
    void Advance(double seconds) { GoTo(m_time + seconds); }
    // Jumps to the end with the callbacks of the way. Endless loops have no end: false.
    bool Complete();
    void Kill();
    void KillSilently();
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }
    TweenSequence* Parent() const { return m_parent; }

    // Frame in which it was made: a tween starts counting time with the next frame, so a
    // one-second tween made at any point of a frame ends one second of frames later.
    std::int64_t CreatedFrame() const { return m_createdFrame; }
    void SetCreatedFrame(std::int64_t frame) { m_createdFrame = frame; }

protected:
    // Where the playhead is inside the timeline after the delay.
    struct Playhead {
        int loop = 0;           // 0-based play
        double position = 0.0;  // seconds into that play, 0..duration
    };

    explicit Tween(double duration);

    // Takes the start values when the first play begins.
    virtual void OnStartup() {}
    // Shows the tween at `to`; `from` is where it was shown last (timelines walk the way).
    virtual void Render(const Playhead& from, const Playhead& to) = 0;
    virtual void OnKilled(bool silently) { (void)silently; }
    // Asked only of a tween that holds others (see m_nests).
    virtual bool NestedTargetGone() const { return false; }
    // Set by a tween that holds others, whose targets count as its own.
    void SetNests() { m_nests = true; }

    // Eased progress of a play at `head`: 0 at its start, 1 at its end, mirrored for the
    // backward plays of Yoyo.
    float EasedProgress(const Playhead& head) const {
        float progress = m_duration > 0.0 ? static_cast<float>(head.position / m_duration) : 1.0f;
        progress = std::clamp(progress, 0.0f, 1.0f);
        if (PlaysBackward(head.loop)) progress = 1.0f - progress;
        return m_hasCurve ? EvaluateCurve(progress) : Evaluate(m_ease, progress);
    }
    bool PlaysBackward(int loop) const { return m_loopType == LoopType::Yoyo && loop % 2 == 1; }
    void SetDuration(double duration) {
        m_duration = duration;
        RefreshFullDuration();
    }
    bool TimelineLocked(const char* what) const;

    // What most tweens never set (callbacks, an id, a custom curve), kept apart so that the
    // part of a tween read on every frame stays small and together.
    struct Extras {
        EaseFunction curve;
        std::string id;
        Callback onStart, onUpdate, onStepComplete, onComplete, onKill;
    };
    // Calls one of the callbacks; it may replace or clear any of them meanwhile.
    void Fire(Callback Extras::*slot, const char* what) {
        if (m_extras && (*m_extras).*slot) Fire((*m_extras).*slot, what);
    }
    // The extras are never released before the tween goes, so the slot stays put.
    void Fire(Callback& slot, const char* what);

private:
    friend class TweenSequence;

    int EffectiveLoops() const;
    float EvaluateCurve(float progress) const;
    Playhead HeadAt(double playback, int& completed) const;
    // A forward move that stays inside the current play: nothing to fire but OnUpdate, which
    // is what nearly every frame of a running tween is. False when that does not hold.
    bool MoveWithinPlay(double time);
    void RefreshFullDuration() { m_fullDuration = m_delay + Duration(true); }
    void ReleaseCallbacks();
    Extras& Extra() {
        if (!m_extras) m_extras = std::make_unique<Extras>();
        return *m_extras;
    }
    void SetCallback(Callback Extras::*slot, Callback callback) {
        if (!callback && !m_extras) return;
        Extra().*slot = std::move(callback);
        ++m_callbacksChanged;
    }

    // Read on every frame, so together at the front.
    bool m_killed = false;
    bool m_paused = false;
    bool m_complete = false;
    bool m_started = false;
    bool m_relative = false;
    bool m_ignoreTimeScale = false;
    bool m_linked = false;
    bool m_targetLinked = false;
    bool m_hasCurve = false;
    bool m_nests = false;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = kDefaultEase;
    int m_loops = 1;
    int m_completedLoops = 0;
    TweenSequence* m_parent = nullptr;
    std::int64_t m_createdFrame = 0;
    double m_time = 0.0;
    double m_delay = 0.0;
    double m_duration = 0.0;
    double m_fullDuration = 0.0;  // the delay and every play: kept with the settings it sums
    Playhead m_head;
    std::weak_ptr<const void> m_link;
    std::weak_ptr<const void> m_targetLink;
    std::uint64_t m_callbacksChanged = 0;  // by every setting or release
    std::unique_ptr<Extras> m_extras;      // made when first needed

    const void* m_target = nullptr;
    const GameObject* m_targetObject = nullptr;
};

}  // namespace varno::engine
